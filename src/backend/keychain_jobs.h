#pragma once

#include <QObject>
#include <chrono>
#include <deque>
#include <functional>
#include <qcoro/qcorotask.h>
#include <set>

namespace QKeychain {
class Job;
}

// Runs keychain jobs one at a time, in the order they were asked for, each within a time limit: the
// Secret Service may show a prompt and wait for a person, or not answer at all. A job that runs out of
// time before its turn is dropped unstarted. One that runs out of time while running cannot be called
// back: the next job starts, and the late one is reported through endedLate() when it does end, because
// it may have changed the item after all.
class KeychainJobs : public QObject {
    Q_OBJECT
public:
    using MakeJob = std::function<QKeychain::Job*()>;

    explicit KeychainJobs(std::chrono::milliseconds limit);
    ~KeychainJobs() override;

    // Runs `job` (made with autoDelete off) when its turn comes. Returns it once it finished, for the
    // caller to read and delete; or nullptr when it did not finish in time, and then it is no longer the
    // caller's.
    QCoro::Task<QKeychain::Job*> run(QKeychain::Job* job);
    // Queues a job that nobody waits for. `make` runs when its turn comes and may return nullptr.
    void post(MakeJob make);

signals:
    // A job ended after its time was up; it is deleted afterwards.
    void endedLate(QKeychain::Job* job);

private:
    struct Waiting {
        MakeJob make;
        QKeychain::Job* job = nullptr;
    };

    void startSoon();
    void startNext();
    void ended(QKeychain::Job* job);
    void giveUp(QKeychain::Job* job);

    std::chrono::milliseconds limit_;
    std::deque<Waiting> waiting_;
    QKeychain::Job* running_ = nullptr;
    // Started and not yet ended: the running job and the late ones.
    std::set<QKeychain::Job*> started_;
    // Jobs whose callers still wait for them.
    std::set<QKeychain::Job*> awaited_;
};
