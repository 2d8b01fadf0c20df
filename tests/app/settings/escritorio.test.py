# File types and help with the desktop of a user made for the test: zarvo-config
# filetypes registers the nine types (gio must name zarvogps.desktop their default and
# guess the type of a file by its extension in any case, desktop-file-validate must
# accept the entry); zarvo-config help opens its pages through xdg-open (a stand-in
# that records what it is given).
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from prueba_config import BIN, check, failures, run  # noqa: E402

CONFIG = os.path.join(os.path.abspath(BIN), "zarvo-config")
TYPES = [(".IMP", "map-1"), (".3DR", "relieve-1"), (".HDR", "dem-1"), (".WPT", "waypoint-1"),
         (".RTE", "route-1"), (".TRK", "track-1"), (".IGC", "track-2"), (".MGA", "task-1"), (".CJT", "profile-1")]
CONTEXT_IDS = [2, 5, 9, 211, 212, 213, 214, 215, 216, 217, 218, 219, 710, 1012, 1110]


def desktop_env(user):
    return dict(os.environ, HOME=user, XDG_DATA_HOME=os.path.join(user, "data"),
                XDG_CONFIG_HOME=os.path.join(user, "config"), ZARVOGPS_HOME=os.path.join(user, "zarvo"))


def tool(env, *args):
    p = subprocess.run(args, env=env, capture_output=True, text=True, timeout=60)
    return p.returncode, p.stdout + p.stderr


with tempfile.TemporaryDirectory() as user:
    env = desktop_env(user)
    os.makedirs(env["ZARVOGPS_HOME"])
    for _ in range(2):  # registering again changes nothing
        p = subprocess.run([CONFIG, "filetypes"], env=env, capture_output=True, text=True, timeout=120)
        check(p.returncode == 0, f"filetypes: {p.stderr}")
        rows = [line.split("\t") for line in p.stdout.splitlines()]
        check(rows == [[ext, "application/x-zarvogps-" + key] for ext, key in TYPES], f"rows {rows}")

    entry = os.path.join(env["XDG_DATA_HOME"], "applications", "zarvogps.desktop")
    rc, out = tool(env, "desktop-file-validate", entry)
    check(rc == 0 and not out.strip(), f"desktop-file-validate: {out}")
    with open(entry) as f:
        text = f.read()
    program = os.path.join(os.path.realpath(BIN), "zarvogps")
    check(f'Exec="{program}" %F' in text, f"Exec line in {text}")
    check("\nIcon=zarvogps\n" in text, f"the installed program's icon: {text}")
    mime_line = [line for line in text.splitlines() if line.startswith("MimeType=")]
    check(mime_line == ["MimeType=" + "".join(f"application/x-zarvogps-{k};" for _, k in TYPES)],
          f"MimeType line {mime_line}")
    with open(os.path.join(env["XDG_CONFIG_HOME"], "mimeapps.list")) as f:
        check("application/x-zarvogps-track-2=zarvogps.desktop" in f.read(), "default in mimeapps.list")
    for _, key in TYPES:
        icon = os.path.join(env["XDG_DATA_HOME"], "icons/hicolor/scalable/mimetypes",
                            f"application-x-zarvogps-{key}.svg")
        check(os.path.isfile(icon), f"icon {icon}")

    rc, out = tool(env, "gio", "mime", "application/x-zarvogps-track-2")
    check(rc == 0 and "Default application for “application/x-zarvogps-track-2”: zarvogps.desktop" in out,
          f"gio mime: {out}")
    flight = os.path.join(user, "x.IGC")
    with open(flight, "w") as f:
        f.write("AXXX001 test logger\r\nHFDTE010203\r\nB1200004540000N00600000EA0100001000\r\n")
    rc, out = tool(env, "gio", "info", "-a", "standard::content-type", flight)
    check(rc == 0 and "standard::content-type: application/x-zarvogps-track-2" in out, f"gio info: {out}")

    # A data folder that cannot be made is a clear failure.
    broken = dict(env, XDG_DATA_HOME=os.path.join(user, "x.IGC"))
    p = subprocess.run([CONFIG, "filetypes"], env=broken, capture_output=True, text=True, timeout=60)
    check(p.returncode == 1 and p.stderr.startswith("error: cannot write"), f"broken data folder: {p.stderr!r}")

    # Help: the page of each book and topic, through xdg-open with the URL alone.
    stand_in = os.path.join(user, "bin")
    os.makedirs(stand_in)
    record = os.path.join(user, "opened")
    with open(os.path.join(stand_in, "xdg-open"), "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$#" "$@" >> "{record}"\nexit ${{XDG_OPEN_STATUS:-0}}\n')
    os.chmod(os.path.join(stand_in, "xdg-open"), 0o755)
    help_env = dict(env, PATH=stand_in + os.pathsep + env["PATH"])
    data = os.path.join(os.path.realpath(BIN), "..", "data", "help")
    data = os.path.normpath(data)

    def help_page(*args):
        if os.path.exists(record):
            os.remove(record)
        p = subprocess.run([CONFIG, "help", *args], env=help_env, capture_output=True, text=True, timeout=60)
        opened = open(record).read().splitlines() if os.path.exists(record) else []
        return p.returncode, p.stdout.strip(), opened, p.stderr

    for args, page in [(("general",), "ZarvoHelp_en/index.html"), (("competition",), "zarvoHELP_Competition_uk/index.html")] + \
            [(("context", str(i)), f"ZarvoHelp_uk/{i}.html") for i in CONTEXT_IDS]:
        rc, url, opened, err = help_page(*args)
        check(rc == 0 and url == "file://" + os.path.join(data, page), f"help {args}: {rc} {url} {err}")
        check(opened == ["1", url], f"help {args} opened {opened}")
        check(os.path.isfile(os.path.join(data, page)), f"page {page} ships")
    with open(os.path.join(data, "ZarvoHelp_uk", "214.html")) as f:
        check("<title>Folders</title>" in f.read(), "the folders topic")

    check(run(env["ZARVOGPS_HOME"], "set", "General", "num_idioma", "4")[0] == 0, "German")
    rc, url, _, _ = help_page("general")
    check(url.endswith("/help/ZarvoHelp_en/index.html"), f"German general help falls back to English {url}")
    rc, url, _, _ = help_page("context", "214")
    check(url.endswith("/help/ZarvoHelp_uk/214.html"), f"German context help {url}")
    help_env["XDG_OPEN_STATUS"] = "4"
    rc, _, _, err = help_page("general")
    check(rc == 1 and "xdg-open could not open" in err, f"a failed open is reported: {err!r}")

if failures:
    sys.exit(1)
print("ok")
