# The generated catalogue and state code are up to date with the command tables.
import os
import subprocess
import sys

root = os.environ.get("ZARVO_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "..")
sys.exit(subprocess.call([sys.executable, os.path.join(root, "scripts", "gen_comandas.py"), "--check"]))
