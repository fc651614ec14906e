#!/usr/bin/env bash
# Side by side with the dictd server on the same FreeDict English–Czech data:
#  - whole processes: prefix and substring matching of dictd (through the dict client) against
#    `tarvelo lookup` over the built-in database, timed by hyperfine;
#  - server against server: the same dict client asks dictd and `tarvelo serve` the same query
#    alternately (interleaved, so that the load of the machine falls on both alike).
# Prints the ratios tarvelo / dict of the median wall times (and of the CPU times for processes).
#
# Usage: bench/dictd_compare.sh [TARVELO [DATABASE]]
#   defaults: build/bin/tarvelo and build/en-cs.di7 (make it with `tarvelo build`).
# Needs the Debian packages dictd, dict, dict-freedict-eng-ces and hyperfine (scripts/setup).
# The server listens on 127.0.0.1 only and is stopped when the script ends.
set -euo pipefail
cd "$(dirname "$0")/.."
tarvelo=${1:-build/bin/tarvelo}
database=${2:-build/en-cs.di7}
runs=${RUNS:-30}

for tool in dictd dict hyperfine; do
  command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/setup)" >&2; exit 1; }
done
[ -x "$tarvelo" ] || { echo "no $tarvelo: build the project first" >&2; exit 1; }
[ -f "$database" ] || { echo "no $database: run $tarvelo build first" >&2; exit 1; }
data=/usr/share/dictd/freedict-eng-ces
[ -f "$data.index" ] || { echo "no FreeDict English-Czech data in /usr/share/dictd" >&2; exit 1; }

work=$(mktemp -d)
# dictd drops its privileges to its own user, which must be able to write its log here.
chmod 777 "$work"
port=$((26000 + $$ % 1000))
cat >"$work/dictd.conf" <<CONF
global {
  listen_to 127.0.0.1
  port $port
}
database fd-eng-ces {
  data "$data.dict.dz"
  index "$data.index"
}
CONF

dictd -c "$work/dictd.conf" --locale C.UTF-8 -L "$work/dictd.log" -d nodetach >"$work/dictd.out" 2>&1 &
server=$!
tport=$((port + 1))
"$tarvelo" serve --port "$tport" "$database" 2>"$work/tarvelo-serve.out" &
tserver=$!
cleanup() {
  kill "$server" "$tserver" 2>/dev/null || true
  wait "$server" "$tserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

client=(dict -h 127.0.0.1 -p "$port" -d fd-eng-ces)
for _ in $(seq 50); do
  "${client[@]}" -m -s prefix house >/dev/null 2>&1 && break
  sleep 0.1
done
"${client[@]}" -m -s prefix house >/dev/null || { echo "dictd did not start:" >&2; cat "$work/dictd.out" >&2; exit 1; }

compare() {
  local name=$1 dict_command=$2 tarvelo_command=$3
  hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/$name.csv" \
    -n "dict $name" "$dict_command" -n "tarvelo $name" "$tarvelo_command" >"$work/$name.txt"
  # CSV columns: command, mean, stddev, median, user, system, min, max (seconds).
  # The CPU time (user + system, means) is steadier than the wall time on a busy machine, but dict's
  # leaves out the work of the server process, so only the wall time compares like with like.
  awk -F, -v name="$name" 'NR == 2 { d = $4; dc = $5 + $6 } NR == 3 { t = $4; tc = $5 + $6 }
    END { printf "%-10s wall median: dict %6.2f ms, tarvelo %6.2f ms, ratio %.2f;  cpu: dict %5.2f ms, tarvelo %5.2f ms, ratio %.2f\n",
                  name, d * 1000, t * 1000, t / d, dc * 1000, tc * 1000, tc / dc }' "$work/$name.csv"
}

client_line="${client[*]}"
compare prefix "$client_line -m -s prefix hous" "$tarvelo lookup --db $database --no-phrases hous"
compare substring "$client_line -m -s substring ouse" "$tarvelo lookup --db $database --no-phrases --kind AN ouse"
compare define "$client_line house" "$tarvelo lookup --db $database --kind WH house"

# Server against server: one dict process per query, alternately against each server; wall times in
# microseconds, medians compared.
tclient=(dict -h 127.0.0.1 -p "$tport" -d en-cs)
for _ in $(seq 50); do
  "${tclient[@]}" -m -s prefix house >/dev/null 2>&1 && break
  sleep 0.1
done
interleaved() {
  local name=$1; shift
  local dict_args=("$@")
  : >"$work/$name.d"; : >"$work/$name.t"
  for _ in $(seq "$runs"); do
    local a b c
    a=$(date +%s%N); "${client[@]}" "${dict_args[@]}" >/dev/null 2>&1 || true
    b=$(date +%s%N); "${tclient[@]}" "${dict_args[@]}" >/dev/null 2>&1 || true
    c=$(date +%s%N)
    echo $(((b - a) / 1000)) >>"$work/$name.d"
    echo $(((c - b) / 1000)) >>"$work/$name.t"
  done
  median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  local d t
  d=$(median "$work/$name.d"); t=$(median "$work/$name.t")
  awk -v name="$name" -v d="$d" -v t="$t" 'BEGIN { printf "server %-10s wall median: dictd %6.2f ms, tarvelo serve %6.2f ms, ratio %.2f\n", name, d / 1000, t / 1000, t / d }'
}
interleaved prefix -m -s prefix hous
interleaved substring -m -s substring ouse
interleaved define house
