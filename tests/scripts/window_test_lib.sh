# What the window tests share, sourced by them: `needs TOOL...` skips the test (exit 77) when a
# tool is missing; `start_work` makes the test's own folder $work (removed at exit) and the
# failure count that `fail MESSAGE` adds to.
needs() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is not installed: skipped"
      exit 77
    fi
  done
}

start_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  failures=0
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
