#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <exception>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <variant>

// Runs the event loop until `task` ends and returns its result or throws its exception. (QCoro's
// waitFor never returns when the task throws.) Creates the application object on first use.
namespace detail {

QCoreApplication& application();

template <typename T>
using Outcome = std::variant<std::monostate, std::conditional_t<std::is_void_v<T>, std::monostate, T>,
                             std::exception_ptr>;

template <typename T>
QCoro::Task<> finish(QCoro::Task<T>& task, Outcome<T>& outcome, bool& done, QEventLoop& loop)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome.template emplace<1>();
        } else {
            outcome.template emplace<1>(co_await task);
        }
    } catch (...) {
        outcome = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace detail

template <typename T> T await(QCoro::Task<T> task)
{
    detail::application();
    detail::Outcome<T> outcome;
    bool done = false;
    QEventLoop loop;
    auto runner = detail::finish(task, outcome, done, loop);
    if (!done) {
        loop.exec();
    }
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome)) {
        std::rethrow_exception(*failure);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(std::get<1>(outcome));
    }
}

// Base for fixtures whose members need the application object to exist before them.
struct WithApplication {
    WithApplication() { detail::application(); }
};
