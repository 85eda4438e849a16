#pragma once

#include <QObject>
#include <QUrl>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <variant>

// The sign-in in the user's browser: shows the identity provider's page for an authorize URL and waits for
// the callback URL that the sign-in ends with, an error, or the user's cancellation. How the page is shown
// and how the callback comes back belong to the platform; subclasses implement `present` and call `finish`.
class BrowserLogin : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY waitingChanged)

public:
    using Result = std::variant<QUrl, std::exception_ptr>;

    // The user ended the sign-in before it completed. Not a failure to report.
    struct Cancelled : std::runtime_error {
        Cancelled()
            : std::runtime_error("sign-in cancelled")
        {
        }
    };

    using QObject::QObject;

    // Shows the sign-in page for `url` and returns the callback URL, or throws the error `finish` was
    // given: Cancelled, BackendError::configuration when the page cannot be shown, or another failure.
    QCoro::Task<QUrl> authenticate(QUrl url);
    // Resumes the waiting `authenticate` with `result`. Only the first call while one waits counts.
    void finish(Result result);
    void cancel();

    // A sign-in waits for its callback.
    bool isWaiting() const { return waiting_; }

signals:
    void waitingChanged();
    void resultArrived();

protected:
    // Shows the sign-in page for `url`; false when that is not possible.
    virtual bool present(const QUrl& url) = 0;
    // The waiting call was resumed; the platform may put its sign-in page away.
    virtual void dismiss() {}

private:
    bool waiting_ = false;
    std::optional<Result> result_;
};
