/*
 * Reads, writes and deletes one keychain item through KeychainJobs, and repairs it when a
 * timed-out call takes effect after all. Each call that succeeds records the item's content
 * through report(). When a job ends late, putBack() queues a job that restores this content. The
 * put-back can itself end late, so it carries the report count it was made at, which keeps repairs
 * from following each other without end.
 */
#include "session_keychain.h"

#include "backend_error.h"
#include "keychain_jobs.h"

#include <QVariant>
#include <qt6keychain/keychain.h>

namespace {

// The count of reports a put-back job was made for.
constexpr const char* madeAtReport = "madeAtReport";

// autoDelete is off because KeychainJobs::run() requires it: the result is read after the job has
// finished.
template <typename Job> Job* prepared(Job* job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(SessionKeychain::account);
    return job;
}

QKeychain::Job* saveJob(const QByteArray& bytes)
{
    auto* job = prepared(new QKeychain::WritePasswordJob(SessionKeychain::service));
    job->setBinaryData(bytes);
    return job;
}

QKeychain::Job* removeJob()
{
    return prepared(new QKeychain::DeletePasswordJob(SessionKeychain::service));
}

// The outcome of a finished job, which is deleted afterwards; nothing when it did not finish in time.
std::optional<QKeychain::Error> outcome(QKeychain::Job* finished)
{
    if (!finished) {
        return std::nullopt;
    }
    finished->deleteLater();
    // deleteLater() only schedules the deletion, so the job can still be read here.
    return finished->error();
}

} // namespace

SessionKeychain::SessionKeychain(std::chrono::milliseconds callLimit)
    : jobs_(std::make_unique<KeychainJobs>(callLimit))
{
    QObject::connect(jobs_.get(), &KeychainJobs::endedLate, jobs_.get(),
                     [this](const QKeychain::Job* job) { putBack(job); });
}

SessionKeychain::~SessionKeychain() = default;

QCoro::Task<std::optional<QByteArray>> SessionKeychain::read()
{
    auto* job = prepared(new QKeychain::ReadPasswordJob(service));
    QKeychain::Job* finished = co_await jobs_->run(job);
    // After a timeout the job is no longer ours and may already be deleted, so `job` is touched
    // only when run() returned it.
    const QByteArray bytes = finished ? job->binaryData() : QByteArray();
    const auto error = outcome(finished);
    // A missing item is a successful answer and is reported, so that a save ending late is undone
    // by a deletion.
    if (error == QKeychain::EntryNotFound) {
        report(std::nullopt);
        co_return std::nullopt;
    }
    if (error != QKeychain::NoError) {
        throw BackendError::keychain();
    }
    report(bytes);
    co_return bytes;
}

QCoro::Task<> SessionKeychain::save(QByteArray bytes)
{
    QKeychain::Job* finished = co_await jobs_->run(saveJob(bytes));
    if (outcome(finished) != QKeychain::NoError) {
        throw BackendError::keychain();
    }
    report(std::move(bytes));
}

QCoro::Task<> SessionKeychain::remove()
{
    QKeychain::Job* finished = co_await jobs_->run(removeJob());
    const auto error = outcome(finished);
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
        throw BackendError::keychain();
    }
    report(std::nullopt);
}

void SessionKeychain::report(std::optional<QByteArray> item)
{
    // The outer optional says whether anything is known, the inner one whether an item exists:
    // report(nullopt) means "known to be absent", not "unknown".
    reported_.emplace(std::move(item));
    ++reports_;
}

void SessionKeychain::putBack(const QKeychain::Job* lateJob)
{
    // A read changes nothing, so there is nothing to restore.
    if (qobject_cast<const QKeychain::ReadPasswordJob*>(lateJob)) {
        return;
    }
    // Only put-back jobs carry the property. One made at report 3 is left alone while the count is
    // 3; once a save has made it 4, its late write is outdated and another put-back follows.
    const QVariant madeAt = lateJob->property(madeAtReport);
    if (madeAt.isValid() && madeAt.toULongLong() == reports_) {
        // A late put-back with nothing reported since: what it wrote is what was reported.
        return;
    }
    const bool lateSave = qobject_cast<const QKeychain::WritePasswordJob*>(lateJob) != nullptr;
    // Made when its turn comes, after the calls queued before it have reported.
    jobs_->post([this, lateSave] { return putBackJob(lateSave); });
}

QKeychain::Job* SessionKeychain::putBackJob(bool afterLateSave)
{
    QKeychain::Job* job = nullptr;
    // Known bytes are written again, and a known absence is restored by deleting. With nothing
    // known, a late save is deleted, while a late deletion gives nullptr, as there are no bytes to
    // restore.
    if (reported_ && *reported_) {
        job = saveJob(**reported_);
    } else if (reported_ || afterLateSave) {
        job = removeJob();
    }
    if (job) {
        job->setProperty(madeAtReport, QVariant::fromValue(reports_));
    }
    return job;
}
