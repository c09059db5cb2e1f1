# Sourced by scripts/test.sh --sanitize. The sanitizers' settings and leak
# suppressions are built into every program of the sanitizer build
# (sanitizers.cmake); the tests' waits are stretched here: the instrumented
# code runs slower, so a wait in the tests (tests/support/event_wait.h)
# allows this many times as long.
export KESTRUN_TEST_TIME_FACTOR=${KESTRUN_TEST_TIME_FACTOR:-3}
