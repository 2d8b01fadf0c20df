#!/bin/bash
# The interpreter against Python in the same run: the loop
#   for (i = 0; i < 200000; i++) { s = s + i * 2; };
# as a whole "zarvo-script run" process against the same loop run by /usr/bin/python3,
# taking turns; both print the variables the same way, and the outputs are compared
# first. Statements per second count the body's assignment and the step of each
# iteration (400,000 statements). Then the same loop, 2,000 iterations, as a plain run
# beside a run under the stepping debugger's hook going freely ("zarvo-script debug
# --steps 0"; the hook waits 1 ms per expression by design), and scripts of many
# assignments. bench_script's in-process loops follow.
# Usage: bench/bench_script.sh BUILD_DIR (a Release build with ZARVO_BENCH).
set -euo pipefail
bin="${1:?usage: bench_script.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"

printf '%s' 's = 0; for (i = 0; i < 200000; i++) { s = s + i * 2; };' >"$work/bucle.vmq"
cat >"$work/bucle.py" <<'PY'
s = 0
i = 0
while i < 200000:
    s = s + i * 2
    i += 1
print(f"var i num {i:.8f}\nvar s num {s:.8f}")
PY

/usr/bin/python3 - "$bin" "$work" "$(dirname "$0")" <<'PY'
import os, statistics, subprocess, sys

bin_dir, work = sys.argv[1:3]
sys.path.insert(0, sys.argv[3])
from peers import compare  # noqa: E402

ours = [os.path.join(bin_dir, "zarvo-script"), "run", os.path.join(work, "bucle.vmq")]
peer = ["/usr/bin/python3", os.path.join(work, "bucle.py")]
a, b = (subprocess.run(c, capture_output=True, text=True, check=True).stdout for c in (ours, peer))
if a != b:
    sys.exit(f"the outputs differ:\n{a}\n{b}")
times = compare(ours, peer, 5, os.devnull, work)
for n, name in (("A", "zarvo-script"), ("B", "python3")):
    wall = statistics.median(t[0] for t in times[n])
    print(f"{name}: {400000 / wall:,.0f} statements per second (whole process, median wall)")
PY

printf '%s' 's = 0; for (i = 0; i < 2000; i++) { s = s + i * 2; };' >"$work/corto.vmq"
/usr/bin/python3 - "$bin" "$work" <<'PY'
import os, statistics, subprocess, sys, time

bin_dir, work = sys.argv[1:3]
script = os.path.join(bin_dir, "zarvo-script")
corto = os.path.join(work, "corto.vmq")
for name, cmd in (("plain run", [script, "run", corto]), ("under the debugger hook", [script, "debug", corto, "--steps", "0"])):
    walls = []
    for _ in range(3):
        t = time.monotonic()
        subprocess.run(cmd, capture_output=True, check=True)
        walls.append(time.monotonic() - t)
    print(f"2,000 iterations, {name}: {statistics.median(walls) * 1000:,.0f} ms (whole process, median wall)")
PY

# Scripts of 10,000, 40,000 and 200,000 assignments to as many variables, and of as
# many assignments to one variable: the time grows with the count, not its square.
/usr/bin/python3 - "$bin" "$work" <<'PY'
import os, subprocess, sys, time

bin_dir, work = sys.argv[1:3]
for n in (10000, 40000, 200000):
    for name, text in (("variables", "".join(f"v{i} = {i};\n" for i in range(n))),
                       ("assignments to one", "x = 0;\n" + "x = x + 1;\n" * n)):
        path = os.path.join(work, "asignaciones.vmq")
        with open(path, "w") as f:
            f.write(text)
        t = time.monotonic()
        subprocess.run([os.path.join(bin_dir, "zarvo-script"), "run", path], capture_output=True, check=True)
        print(f"{n:,} {name}: {(time.monotonic() - t) * 1000:,.0f} ms (whole process)")
PY

"$bin/bench_script" --benchmark_filter='BM_Bucle|BM_Llamadas'
