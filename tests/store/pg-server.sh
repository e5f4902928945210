#!/usr/bin/env bash
# A private PostgreSQL server for the tests, on 127.0.0.1 in a temporary folder.
#   pg-server.sh start INFO   writes host=, port=, dir= into INFO, or "unavailable: why"
#   pg-server.sh stop INFO    stops the server and removes its folder
# The server runs as the postgres system user when started by root (initdb refuses root).
set -u
cmd=${1:-}; info=${2:-}
[ -n "$cmd" ] && [ -n "$info" ] || { echo "usage: $0 start|stop INFO" >&2; exit 2; }
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
run=()
if [ "$(id -u)" = 0 ]; then run=(runuser -u postgres --); fi

case $cmd in
start)
  rm -f "$info"
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "unavailable: PostgreSQL server programs not installed (Debian package postgresql)" >"$info"; exit 0
  fi
  if [ "$(id -u)" = 0 ] && ! id postgres >/dev/null 2>&1; then
    echo "unavailable: running as root and there is no postgres user to run the server" >"$info"; exit 0
  fi
  dir=$(mktemp -d /tmp/kovalix-pg.XXXXXX)
  chmod 755 "$dir"
  [ "$(id -u)" = 0 ] && chown postgres: "$dir"
  if ! "${run[@]}" "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
       >"$dir/initdb.log" 2>&1; then
    echo "unavailable: initdb failed: $(tail -n 2 "$dir/initdb.log" | tr '\n' ' ')" >"$info"; rm -rf "$dir"; exit 0
  fi
  for _ in 1 2 3 4 5; do
    port=$(( 20000 + RANDOM % 20000 ))
    if "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -w -t 30 -l "$dir/server.log" \
         -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=${KOVALIX_PG_FSYNC:-off}" start >/dev/null 2>&1; then
      printf 'host=127.0.0.1\nport=%s\ndir=%s\n' "$port" "$dir" >"$info"
      exit 0
    fi
  done
  echo "unavailable: the server did not start: $(tail -n 2 "$dir/server.log" | tr '\n' ' ')" >"$info"
  rm -rf "$dir"
  exit 0
  ;;
stop)
  [ -f "$info" ] || exit 0
  dir=$(sed -n 's/^dir=//p' "$info")
  if [ -n "$dir" ] && [ -d "$dir/data" ]; then
    "${run[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null 2>&1
    rm -rf "$dir"
  fi
  rm -f "$info"
  ;;
*)
  echo "usage: $0 start|stop INFO" >&2; exit 2
  ;;
esac
