#pragma once

#include <functional>

// Waiting in tests. A test waits for the condition it checks: on a loaded
// machine anything may take longer than it does on a quiet one. Every time
// given here is stretched by KESTRUN_TEST_TIME_FACTOR when it is set (an
// instrumented build runs several times slower).

// Runs Qt's event loop until pred() holds or timeoutMs passes; whether it
// held.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs);

// Runs Qt's event loop for ms. Only for a test that checks that nothing
// happens meanwhile, or that lets time pass without checking anything.
void pump(int ms);

// Handles no events until pred() holds or timeoutMs passes; whether it held.
// For a test that keeps the program busy on purpose while something comes
// about on another thread (a play reaching its end before the program sees it).
bool blockUntil(const std::function<bool()>& pred, int timeoutMs);

// ms stretched by the time factor.
int scaledMs(int ms);
