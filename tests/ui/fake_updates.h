/*
 * Answers from plain fields and counts the requested checks instead of making them.
 */
#pragma once

#include "controller/updates.h"

// Update checks whose version and availability the test sets.
class FakeUpdates : public Updates {
public:
    QString version;
    bool checkPossible = false;
    int checks = 0;

    QString installedVersion() const override { return version; }
    bool canCheck() const override { return checkPossible; }
    void start() override {}
    void checkForUpdates() override { ++checks; }

    void setCanCheck(bool possible)
    {
        // Stored before the signal, so that a listener reading canCheck() sees the new value.
        checkPossible = possible;
        emit canCheckChanged();
    }
};
