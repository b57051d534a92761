#!/usr/bin/env bash
# Starts or stops the throwaway PostgreSQL cluster of one test run.
#   pg_cluster.sh start DIR   initdb in DIR, start on a free port of 127.0.0.1,
#                             write the server's address to DIR/address
#   pg_cluster.sh stop DIR    stop the server and remove DIR
# As root the server runs as the user postgres (initdb refuses root).
set -euo pipefail
action=${1:?start or stop}
dir=${2:?cluster folder}

bindir=""
for candidate in /usr/lib/postgresql/*/bin; do
  [[ -x "$candidate/initdb" ]] && bindir=$candidate
done
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
  as_owner=(runuser -u postgres --)
fi

case "$action" in
start)
  if [[ -z "$bindir" ]]; then
    echo "pg_cluster: no PostgreSQL server is installed (scripts/install-deps.sh --test installs it)" >&2
    exit 1
  fi
  if [[ -f "$dir/data/postmaster.pid" ]]; then
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  [[ ${#as_owner[@]} -gt 0 ]] && chown postgres: "$dir"
  cd /tmp
  "${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 \
    >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + (RANDOM % 20000)))
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      continue  # taken
    fi
    # Durability is not under test here: no fsync keeps the suites quick.
    if "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c full_page_writes=off -c max_connections=300" \
      start >/dev/null; then
      echo "postgresql://postgres@127.0.0.1:$port/postgres" >"$dir/address"
      chmod a+r "$dir/address"
      echo "pg_cluster: server on port $port"
      exit 0
    fi
  done
  echo "pg_cluster: the server did not start; its log:" >&2
  cat "$dir/log" >&2 || true
  exit 1
  ;;
stop)
  if [[ -n "$bindir" && -f "$dir/data/postmaster.pid" ]]; then
    cd /tmp
    "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "pg_cluster: start or stop" >&2
  exit 2
  ;;
esac
