#pragma once

#include <QObject>

// Lets the starter of requests abort them: each ends with the transport error
// OperationCanceledError. Requests started after cancel() fail the same way at once.
class RequestCancellation : public QObject {
    Q_OBJECT
public:
    void cancel()
    {
        cancelled_ = true;
        emit cancelRequested();
    }
    bool isCancelled() const { return cancelled_; }

signals:
    void cancelRequested();

private:
    bool cancelled_ = false;
};
