# The generated item declarations are up to date with the item table.
import os
import subprocess
import sys

root = os.environ.get("ZARVO_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "..")
sys.exit(subprocess.call([sys.executable, os.path.join(root, "scripts", "gen_config.py"), "--check"]))
