#pragma once

#include <QNetworkReply>
#include <exception>

// A failure of the network itself (no connection, time-out, cancellation, failed secure connection),
// passed to callers as Qt reported it.
class TransportError : public std::exception {
public:
    explicit TransportError(QNetworkReply::NetworkError error)
        : error_(error)
    {
    }

    QNetworkReply::NetworkError error() const { return error_; }
    const char* what() const noexcept override { return "the request did not complete"; }

private:
    QNetworkReply::NetworkError error_;
};
