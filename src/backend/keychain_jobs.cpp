/*
 * Takes each job from waiting_ to running_ and out again through signals and queued calls, without
 * blocking the thread. startSoon() queues startNext(), which starts a job only while running_ is
 * null; ended() and giveUp() clear running_ and queue the next start. started_ and awaited_ decide
 * who deletes a job: the caller of run() deletes the one it gets back, the rest are deleted here.
 */
#include "keychain_jobs.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

KeychainJobs::KeychainJobs(std::chrono::milliseconds limit)
    : limit_(limit)
{
}

KeychainJobs::~KeychainJobs()
{
    for (const Waiting& waiting : waiting_) {
        delete waiting.job;
    }
    // Started jobs cannot be stopped; they delete themselves once they end.
    for (QKeychain::Job* job : started_) {
        connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    }
}

QCoro::Task<QKeychain::Job*> KeychainJobs::run(QKeychain::Job* job)
{
    // The limit counts from here, waiting included: with 60 s, a job queued for 50 s has 10 s left
    // to run. A posted job's time starts only with its turn.
    waiting_.push_back({.make = {}, .job = job});
    awaited_.insert(job);
    startSoon();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, limit_);
    if (!finished) {
        giveUp(job);
        co_return nullptr;
    }
    awaited_.erase(job);
    co_return job;
}

void KeychainJobs::post(MakeJob make)
{
    waiting_.push_back({.make = std::move(make), .job = nullptr});
    startSoon();
}

// Deferred, so that the caller of a job that just finished resumes, and acts on its outcome, before the
// next job starts.
void KeychainJobs::startSoon()
{
    QMetaObject::invokeMethod(this, &KeychainJobs::startNext, Qt::QueuedConnection);
}

void KeychainJobs::startNext()
{
    while (!running_ && !waiting_.empty()) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        QKeychain::Job* job = next.job ? next.job : next.make();
        // A `make` with nothing to do uses up no turn; the next entry is tried at once.
        if (!job) {
            continue;
        }
        running_ = job;
        started_.insert(job);
        connect(job, &QKeychain::Job::finished, this, [this, job] { ended(job); });
        if (!awaited_.contains(job)) {
            // QPointer turns null when the job is deleted, so a newer job at the same address is
            // not given up by an old timer.
            QTimer::singleShot(limit_, this, [this, job = QPointer(job)] {
                if (job && running_ == job) {
                    giveUp(job);
                }
            });
        }
        job->start();
    }
}

void KeychainJobs::ended(QKeychain::Job* job)
{
    started_.erase(job);
    if (running_ == job) {
        running_ = nullptr;
        startSoon();
        // An awaited job is left alone, because its caller has yet to read the outcome.
        if (!awaited_.contains(job)) {
            job->deleteLater();
        }
        return;
    }
    emit endedLate(job);
    job->deleteLater();
}

void KeychainJobs::giveUp(QKeychain::Job* job)
{
    awaited_.erase(job);
    // The job's state decides its end. Still queued, it never started and can be deleted at once;
    // running, it stays in started_ until ended() reports it late.
    if (const auto waiting = std::ranges::find(waiting_, job, &Waiting::job); waiting != waiting_.end()) {
        waiting_.erase(waiting);
        delete job;
    } else if (running_ == job) {
        running_ = nullptr;
        startSoon();
    } else if (!started_.contains(job)) {
        // It finished just as its time ran out, but too late for its caller.
        emit endedLate(job);
        job->deleteLater();
    }
}
