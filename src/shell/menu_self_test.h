#pragma once

// The menu self-test of "--check-menu", run without the single-instance rule; true when it passes.
bool runMenuSelfTest();
