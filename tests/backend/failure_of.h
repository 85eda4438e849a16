#pragma once

#include "await_task.h"

#include <stdexcept>

// The error of type `Error` that `task` ends with; anything else fails the calling test.
template <typename Error, typename T> Error failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const Error& error) {
        return error;
    }
    throw std::logic_error("the operation did not fail as expected");
}
