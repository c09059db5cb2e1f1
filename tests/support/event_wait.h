#pragma once

#include <functional>

// Runs Qt's event loop until pred() holds or timeoutMs passes (times
// KESTRUN_TEST_TIME_FACTOR, when set); whether it held.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs);
// Runs Qt's event loop for ms.
void pump(int ms);
