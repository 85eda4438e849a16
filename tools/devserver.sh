# Sourced by the demo scripts: start_devserver BUILD PORT DATA LOG [OPTION...] starts BUILD's
# norvvault-devserver with the demo data on PORT, keeping its data in DATA and its log in LOG, and returns
# once it listens, with its process id in $server. When it does not start, it prints the log, leaves
# $server empty and returns 1.
start_devserver() {
  local build=$1 port=$2 data=$3 log=$4 ready
  shift 4
  ready=$(mktemp)
  "$build/bin/norvvault-devserver" --seed demo --port "$port" --data "$data" "$@" >"$ready" 2>"$log" &
  server=$!
  until grep -q listening "$ready"; do
    if ! kill -0 "$server" 2>/dev/null; then
      echo "The development backend did not start:" >&2
      cat "$log" >&2
      server=
      rm -f "$ready"
      return 1
    fi
    sleep 0.1
  done
  rm -f "$ready"
}
