#!/bin/bash
# Page templates against Python in the same run: a 1 MB template with 1,000 script
# blocks, each writing a table cell, expanded by a whole "zarvo-script html" process
# against /usr/bin/python3 replacing the same blocks by the same cells with a regular
# expression, taking turns; the two pages are compared first.
# Usage: bench/bench_html.sh BUILD_DIR.
set -euo pipefail
bin="${1:?usage: bench_html.sh BUILD_DIR}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZARVOGPS_HOME="$work"

/usr/bin/python3 - "$bin" "$work" "$(dirname "$0")" <<'PY'
import os, statistics, subprocess, sys

bin_dir, work = sys.argv[1:3]
sys.path.insert(0, sys.argv[3])
from peers import compare  # noqa: E402

relleno = "<p>" + "x" * 1000 + "</p>\n"
with open(os.path.join(work, "t.hvmq"), "w") as f:
    f.write("<html><body><table>\n")
    for i in range(1000):
        f.write(relleno + '<tr><@@@[ZarvoScript.Echo("<td>" + c + "</td>");]@@@></tr>\n')
    f.write("</table></body></html>\n")
print(f"template: {os.path.getsize(os.path.join(work, 't.hvmq')):,} bytes, 1,000 blocks")
with open(os.path.join(work, "peer.py"), "w") as f:
    f.write("import re, sys\n"
            "t = open(sys.argv[1]).read()\n"
            "t = re.sub(r'<@@@\\[.*?\\]@@@>', lambda m: '<td>' + 'cell' + '</td>', t, flags=re.S)\n"
            "open(sys.argv[2], 'w').write(t)\n")
ours = [os.path.join(bin_dir, "zarvo-script"), "html", os.path.join(work, "t.hvmq"), os.path.join(work, "a.html"),
        "--prefix", 'c = "cell";']
peer = ["/usr/bin/python3", os.path.join(work, "peer.py"), os.path.join(work, "t.hvmq"), os.path.join(work, "b.html")]
for c in (ours, peer):
    subprocess.run(c, check=True, capture_output=True)
if open(os.path.join(work, "a.html")).read() != open(os.path.join(work, "b.html")).read():
    sys.exit("the pages differ")
times = compare(ours, peer, 5, os.devnull, work)
for n, name in (("A", "zarvo-script html"), ("B", "python3 re.sub")):
    wall = statistics.median(t[0] for t in times[n])
    print(f"{name}: {wall * 1000:.0f} ms (whole process, median wall)")
PY
