#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster on a free
# local port and runs every test on SQLite and on PostgreSQL. The cluster lets its
# superuser in over its socket without a password (the tests make their databases so),
# and asks for passwords (scram-sha-256) over TCP on 127.0.0.1, the way a deployed
# server is reached.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"

PGBIN="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)"
PGTMP="$(mktemp -d /tmp/qzpg.XXXXXX)"
RUNAS=()
# Set at once: a failed initdb or start, or an interrupted run, leaves nothing behind.
cleanup() {
  if [ -f "$PGTMP/data/postmaster.pid" ]; then
    "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGTMP/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$PGTMP"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [ "$(id -u)" -eq 0 ]; then
  # initdb refuses to run as root.
  chown postgres "$PGTMP"
  RUNAS=(runuser -u postgres --)
fi

FIRST=55432
LAST=55532
PORT=""
for p in $(seq "$FIRST" "$LAST"); do
  if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null && [ ! -e "$PGTMP/.s.PGSQL.$p" ]; then PORT=$p; break; fi
done
if [ -z "$PORT" ]; then
  echo "test.sh: no free port for the test's PostgreSQL server: every port from $FIRST to $LAST on 127.0.0.1 is in use" >&2
  exit 1
fi

if ! "${RUNAS[@]}" "$PGBIN/initdb" -D "$PGTMP/data" --auth-local=trust --auth-host=scram-sha-256 -U postgres \
     -E UTF8 --no-locale >"$PGTMP/initdb.log" 2>&1; then
  echo "test.sh: initdb could not make the test's PostgreSQL cluster:" >&2
  cat "$PGTMP/initdb.log" >&2
  exit 1
fi
if ! "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGTMP/data" -l "$PGTMP/log" -w \
     -o "-p $PORT -k $PGTMP -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=off" start >/dev/null; then
  echo "test.sh: the test's PostgreSQL server did not start on port $PORT:" >&2
  cat "$PGTMP/log" >&2 || true
  exit 1
fi

export QZ_TEST_PG_HOST="$PGTMP" QZ_TEST_PG_PORT="$PORT" QZ_TEST_PG_USER=postgres QZ_TEST_PG_SCRAM_HOST=127.0.0.1
ctest --test-dir "$ROOT/build" --output-on-failure -j"$(nproc)"
