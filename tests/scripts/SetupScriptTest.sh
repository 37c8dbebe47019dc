#!/usr/bin/env bash
# scripts/setup.sh's install_missing while other package managers are at work.
# The real dpkg-query reads a package database made here (DPKG_ADMINDIR), with
# packages in every state dpkg knows; apt-get and sudo are stand-ins that
# record what they were asked. The stand-in apt-get does what apt-get 2.6
# (Debian 12) does while another program holds a lock: `update` gives up on
# the lists' lock at once, `install` waits for the dpkg lock as long as
# -o DPkg::Lock::Timeout allows, else gives up at once, both with status 100.
#   SetupScriptTest.sh path/to/setup.sh
set -uo pipefail
SETUP="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/setup-script-test-XXXXXX")"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
failures=0

# ---- the package database ----
mkdir -p "$WORK/db/updates" "$WORK/db/info" "$WORK/bin"
status_entry() { # name, status, extra field lines
    printf 'Package: %s\nStatus: %s\nMaintainer: Nobody <nobody@example.org>\nArchitecture: all\nVersion: 1.0\n%sDescription: %s\n\n' \
        "$1" "$2" "${3:-}" "$1"
}
{
    status_entry ready "install ok installed"
    status_entry held "hold ok installed"
    status_entry triggered "install ok triggers-pending" "Triggers-Pending: /usr/share/man
"
    status_entry awaiting "install ok triggers-awaited" "Triggers-Awaited: triggered
"
    status_entry configuring "install ok half-configured"
    status_entry unpacked "install ok unpacked"
    status_entry broken "install reinstreq half-installed"
    status_entry removed "deinstall ok config-files" "Conffiles:
 /etc/removed 0123456789abcdef0123456789abcdef
"
    status_entry purged "purge ok not-installed"
} >"$WORK/db/status"
if ! DPKG_ADMINDIR="$WORK/db" dpkg-query -W ready >/dev/null; then
    echo "FAIL: dpkg-query does not read the test's package database" >&2
    exit 1
fi

# ---- the stand-ins ----
cat >"$WORK/bin/sudo" <<'STANDIN'
#!/usr/bin/env bash
exec "$@"
STANDIN
cat >"$WORK/bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
# A lock is held while its file exists.
timeout=0 command="" packages=()
while [ $# -gt 0 ]; do
    case "$1" in
        -o) [[ "$2" == DPkg::Lock::Timeout=* ]] && timeout="${2#*=}"; shift 2 ;;
        -*) shift ;;
        *) if [ -z "$command" ]; then command="$1"; else packages+=("$1"); fi; shift ;;
    esac
done
echo "$command ${packages[*]}" >>"$FAKE/calls"
case "$command" in
update)
    if [ -e "$FAKE/lists-lock" ]; then
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)"
        echo "E: Unable to lock directory /var/lib/apt/lists/"
        exit 100
    fi
    if [ -e "$FAKE/offline" ]; then
        echo "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'"
        exit 100
    fi ;;
install)
    waited=0
    while [ -e "$FAKE/dpkg-lock" ] && [ "$waited" -lt "$timeout" ]; do sleep 1; waited=$((waited + 1)); done
    if [ -e "$FAKE/dpkg-lock" ]; then
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"
        exit 100
    fi
    echo "${packages[*]}" >>"$FAKE/installed" ;;
esac
exit 0
STANDIN
chmod +x "$WORK/bin/sudo" "$WORK/bin/apt-get"

# ---- the cases ----
# name | packages asked for | locks held: lock:seconds (0: until the end) | set-up wait limit
#      | expected status (0 or "fail") | expected installed packages ("-": apt-get not run at all)
cases=(
    "unpacked packages with triggers or configuration pending count as present|ready held triggered awaiting configuring unpacked||30|0|-"
    "only the missing ones are installed|ready broken removed purged absent unpacked||30|0|broken removed purged absent"
    "waits while another manager updates the package lists|ready absent|lists-lock:3|30|0|absent"
    "waits while another manager installs|absent|dpkg-lock:3|30|0|absent"
    "waits for one manager after the other|absent|lists-lock:2 dpkg-lock:4|30|0|absent"
    "gives up once the wait limit has passed|absent|lists-lock:0|3|fail|"
    "a failed update that is not about a lock is not waited for|absent|offline:0|600|fail|"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name packages locks limit expected installed <<<"$row"
    FAKE="$WORK/case"
    rm -rf "$FAKE"
    mkdir -p "$FAKE"
    for lock in $locks; do
        touch "$FAKE/${lock%%:*}"
        seconds="${lock#*:}"
        [ "$seconds" -gt 0 ] && (sleep "$seconds"; rm -f "$FAKE/${lock%%:*}") &
    done
    # shellcheck disable=SC2086
    output="$(FAKE="$FAKE" PATH="$WORK/bin:$PATH" DPKG_ADMINDIR="$WORK/db" CUEWRIGHT_APT_LOCK_TIMEOUT="$limit" \
        timeout 120 bash -c 'source "$0"; install_missing "$@"' "$SETUP" $packages 2>&1)"
    status=$?
    wait
    got_installed="$(cat "$FAKE/installed" 2>/dev/null)"
    [ -e "$FAKE/calls" ] || got_installed="-"
    problems=()
    [ "$status" -eq 124 ] && problems+=("did not end within 120 s")
    if [ "$expected" = fail ]; then
        [ "$status" -ne 0 ] || problems+=("succeeded, expected a failure")
    else
        [ "$status" -eq 0 ] || problems+=("failed with status $status")
    fi
    [ "$got_installed" = "$installed" ] || problems+=("installed \"$got_installed\", expected \"$installed\"")
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAIL: $name: ${problems[*]}"
        echo "  apt-get was asked: $(tr '\n' ';' <"$FAKE/calls" 2>/dev/null)"
        echo "  output:"
        printf '%s\n' "$output" | sed 's/^/    /'
    else
        echo "ok: $name"
    fi
done
exit $((failures > 0))
