#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster on a free
# local port and runs every test on SQLite and on PostgreSQL.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"

PGBIN="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)"
PGTMP="$(mktemp -d /tmp/qzpg.XXXXXX)"
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$PGTMP"
  RUNAS=(runuser -u postgres --)
fi
PORT=""
for p in $(seq 55432 55532); do
  if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null && [ ! -e "$PGTMP/.s.PGSQL.$p" ]; then PORT=$p; break; fi
done
"${RUNAS[@]}" "$PGBIN/initdb" -D "$PGTMP/data" -A trust -U postgres -E UTF8 --no-locale >/dev/null
"${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGTMP/data" -l "$PGTMP/log" -w \
  -o "-p $PORT -k $PGTMP -c listen_addresses='' -c max_connections=200 -c fsync=off" start >/dev/null
cleanup() {
  "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$PGTMP/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PGTMP"
}
trap cleanup EXIT

export QZ_TEST_PG_HOST="$PGTMP" QZ_TEST_PG_PORT="$PORT" QZ_TEST_PG_USER=postgres
ctest --test-dir "$ROOT/build" --output-on-failure -j"$(nproc)"
