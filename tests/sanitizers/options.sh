# Sourced by scripts/test.sh --sanitize and scripts/fuzz.sh: how the
# sanitizers of an instrumented build report, for the tests and for every
# program the tests start (the processes inherit these).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A fault ends the process with a report and a failing exit code.
export ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Memory that GStreamer, GLib, fontconfig or Qt keep to the end on purpose.
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
# Waits in the tests (tests/support/event_wait.h) allow this many times as
# long: the instrumented code runs slower.
export KESTRUN_TEST_TIME_FACTOR=${KESTRUN_TEST_TIME_FACTOR:-3}
