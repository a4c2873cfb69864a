#!/usr/bin/env bash
# scripts/install-deps.sh while another package manager holds apt's lock: it says that it
# waits and goes on once the lock is free, and gives up with the lock's message after its
# time. apt runs on folders of this test's own (APT_CONFIG), so the machine's lists, lock
# and packages are left alone; the package asked for does not exist, so that apt-get,
# once past the lock, stops at "Unable to locate package".
#   test_install_deps.sh SCRIPT WORK      (as root: install-deps.sh runs apt-get only so)
set -uo pipefail
script=$1 work=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: install-deps.sh runs apt-get only as root"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"/lists/partial "$work"/cache/archives/partial "$work"/dpkg "$work"/sources.list.d "$work"/apt.conf.d
: >"$work/dpkg/status"
: >"$work/sources.list"
cat >"$work/apt.conf" <<CONF
Dir::State::Lists "$work/lists";
Dir::State::status "$work/dpkg/status";
Dir::Cache "$work/cache";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
Dir::Etc::Parts "$work/apt.conf.d";
CONF
export APT_CONFIG=$work/apt.conf
absent=finnish-absent-package
failures=0

fail() {
  echo "FAILED: $1" >&2
  sed 's/^/  | /' "$work/out" >&2
  failures=$((failures + 1))
}

# Holds apt's lock of the package lists (an fcntl lock, as apt takes it) for $1 seconds.
hold_lock() {
  perl -MFcntl -e '
    open(my $fh, ">>", $ARGV[0]) or die "$ARGV[0]: $!";
    my $lock = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
    fcntl($fh, F_SETLK, $lock) or die "lock: $!";
    $| = 1; print "held\n"; sleep $ARGV[1];' "$work/lists/lock" "$1" >"$work/held" &
  holder=$!
  for _ in $(seq 50); do grep -q held "$work/held" && return; sleep 0.1; done
  echo "FAILED: the lock could not be taken" >&2
  exit 1
}

# The lock is freed while the script waits: it says so, then apt goes on past the lock.
hold_lock 3
FINNISH_APT_LOCK_WAIT=60 bash "$script" "$absent" >"$work/out" 2>&1
rc=$?
wait "$holder"
grep -q "holds apt's lock (held by process $holder (perl)); waiting for it" "$work/out" ||
  fail "install-deps.sh did not say that it waits for the lock"
grep -q "Unable to locate package $absent" "$work/out" && [ "$rc" -ne 0 ] ||
  fail "install-deps.sh did not go on to apt-get install once the lock was free (exit $rc)"

# The lock stays held: it gives up after its time, with apt's message, and fails.
hold_lock 30
FINNISH_APT_LOCK_WAIT=5 bash "$script" "$absent" >"$work/out" 2>&1
rc=$?
kill "$holder"
wait "$holder" 2>/dev/null
grep -q "Could not get lock $work/lists/lock" "$work/out" && grep -q "still held after 5 s; giving up" "$work/out" &&
  [ "$rc" -ne 0 ] || fail "install-deps.sh did not give up on a lock held too long (exit $rc)"

[ "$failures" -eq 0 ] && echo "install-deps.sh waits for apt's lock and gives up after its time"
exit $((failures > 0))
