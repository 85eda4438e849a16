#pragma once

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <type_traits>
#include <variant>

// What a piece of background work ended with: its result, or what it threw. (QtConcurrent itself passes on
// exceptions derived from QException only.) Held by pointer, so that handing a large result from the worker
// to the waiting thread copies nothing.
template <typename T> using Outcome = std::shared_ptr<std::variant<std::exception_ptr, T>>;
template <typename T> using Background = QFuture<Outcome<T>>;

// Starts `work` on Qt's thread pool, off the calling thread. A coroutine co_awaits the future (QCoro resumes
// it on its own thread) and passes the outcome to `take`. Keep the future in a variable before awaiting it,
// so that no temporary of the call lives across the suspension.
template <typename Work> Background<std::invoke_result_t<Work>> inBackground(Work work)
{
    using Result = std::invoke_result_t<Work>;
    using Variant = std::variant<std::exception_ptr, Result>;
    return QtConcurrent::run([work = std::move(work)]() mutable -> Outcome<Result> {
        try {
            return std::make_shared<Variant>(std::in_place_index<1>, work());
        } catch (...) {
            return std::make_shared<Variant>(std::current_exception());
        }
    });
}

// The result of background work, or its exception rethrown.
template <typename T> T take(const Outcome<T>& outcome)
{
    if (auto* failure = std::get_if<std::exception_ptr>(outcome.get())) {
        std::rethrow_exception(*failure);
    }
    return std::get<T>(std::move(*outcome));
}
