/*
 * Turns a callback-style sign-in into one awaitable call: authenticate parks on a signal until
 * finish stores a result, and a new call first cancels the one still waiting.
 */
#include "browser_login.h"

#include "backend/backend_error.h"

#include <qcoro/qcorosignal.h>

QCoro::Task<QUrl> BrowserLogin::authenticate(QUrl url)
{
    cancel();
    result_.reset();
    waiting_ = true;
    emit waitingChanged();
    if (!present(url)) {
        finish(std::make_exception_ptr(BackendError::configuration()));
    }
    // The result may already be there, as after a failed present; its signal has then passed and
    // awaiting it would hang.
    if (!result_) {
        co_await qCoro(this, &BrowserLogin::resultArrived);
    }
    Result result = std::move(*result_);
    result_.reset();
    if (const auto* failure = std::get_if<std::exception_ptr>(&result)) {
        std::rethrow_exception(*failure);
    }
    co_return std::get<QUrl>(std::move(result));
}

void BrowserLogin::finish(Result result)
{
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    result_ = std::move(result);
    dismiss();
    emit waitingChanged();
    emit resultArrived();
}

void BrowserLogin::cancel()
{
    finish(std::make_exception_ptr(Cancelled()));
}
