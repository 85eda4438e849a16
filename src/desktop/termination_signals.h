#pragma once

#include <QObject>
#include <QSocketNotifier>

// Turns the signals that ask the process to end (SIGTERM from the session or service manager, SIGINT
// from a terminal, SIGHUP when the terminal or the session goes away) into the Qt signal `received`, on
// the thread of the event loop, so that the program can end the way it does when the user quits. One
// instance per process.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};
