#include "session_keychain.h"

#include "backend_error.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace {

template <typename Job> Job* prepared(Job* job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(SessionKeychain::account);
    return job;
}

// Runs the job and returns its outcome, or nothing when it did not finish in time. A job that is
// still running then deletes itself whenever it ends, and may still change the stored item then:
// a time-out says nothing about what the keychain holds.
QCoro::Task<std::optional<QKeychain::Error>> run(QKeychain::Job* job, std::chrono::milliseconds limit)
{
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, limit);
    if (!finished) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return std::nullopt;
    }
    job->deleteLater();
    co_return job->error();
}

} // namespace

SessionKeychain::SessionKeychain(std::chrono::milliseconds callLimit)
    : callLimit_(callLimit)
{
}

QCoro::Task<std::optional<QByteArray>> SessionKeychain::read() const
{
    auto* job = prepared(new QKeychain::ReadPasswordJob(service));
    const auto error = co_await run(job, callLimit_);
    if (error == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (error != QKeychain::NoError) {
        throw BackendError::keychain();
    }
    co_return job->binaryData();
}

QCoro::Task<> SessionKeychain::save(QByteArray bytes) const
{
    auto* job = prepared(new QKeychain::WritePasswordJob(service));
    job->setBinaryData(bytes);
    if (co_await run(job, callLimit_) != QKeychain::NoError) {
        throw BackendError::keychain();
    }
}

QCoro::Task<> SessionKeychain::remove() const
{
    auto* job = prepared(new QKeychain::DeletePasswordJob(service));
    const auto error = co_await run(job, callLimit_);
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
        throw BackendError::keychain();
    }
}
