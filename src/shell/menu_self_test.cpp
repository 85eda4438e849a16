/*
 * Writes a notice to stderr and returns false.
 */
#include "menu_self_test.h"

#include <cstdio>

bool runMenuSelfTest()
{
    std::fputs("norvvault: the menu self-test is not built yet\n", stderr);
    return false;
}
