# zarvo-track sign-lines, sign and verify against openssl: with keys that openssl genrsa
# writes, the signature in the own G record is openssl's SHA-1 RSA signature of the
# bytes before the first G line, and openssl verifies it; the real IGC files of the
# shared test data serve as bodies. Then the ways a record or a key must fail.
import glob
import os
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-track")
TESTDATA = os.environ["ZARVO_TESTDATA"]
BODIES = sorted(glob.glob(os.path.join(TESTDATA, "flights", "*.igc")) + glob.glob(os.path.join(TESTDATA, "gpsbabel", "*.igc")))


def track(home, *args):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    p = subprocess.run([RUNNER, *args], env=env, capture_output=True, text=True)
    return p.returncode, p.stdout.strip(), p.stderr.strip()


def openssl(*args, data=None):
    return subprocess.run(["openssl", *args], input=data, capture_output=True)


def new_home(root, name, key_args=None):
    """A settings folder; with key_args, holding igc_key.pem made by openssl genrsa."""
    home = os.path.join(root, name)
    os.makedirs(home)
    if key_args is not None:
        key = os.path.join(home, "igc_key.pem")
        check(openssl("genrsa", "-out", key, *key_args).returncode == 0, f"openssl genrsa {key_args}")
        os.chmod(key, 0o600)
    return home


def first_g(data):
    """Offset of the first line that begins with G."""
    pos = 0
    while pos < len(data):
        if data[pos : pos + 1] == b"G":
            return pos
        nl = data.find(b"\n", pos)
        if nl < 0:
            break
        pos = nl + 1
    return len(data)


def signature(record):
    """The raw signature of an own record: two characters a byte, low four bits first."""
    joined = b"".join(line for line in record.split(b"\r\n"))
    assert joined.startswith(b"GAA23DE95"), joined[:20]
    text = joined[9:].replace(b"G", b"").decode()
    return bytes(int(text[i + 1] + text[i], 16) for i in range(0, len(text) - 1, 2))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


with tempfile.TemporaryDirectory() as root:
    check(len(BODIES) >= 5, f"IGC bodies found: {BODIES}")
    for form, key_args in (("pkcs8", ["1024"]), ("pkcs1", ["-traditional", "1024"])):
        home = new_home(root, form, key_args)
        key = os.path.join(home, "igc_key.pem")
        pub = os.path.join(root, form + ".pub")
        check(openssl("rsa", "-in", key, "-pubout", "-out", pub).returncode == 0, "public key")
        other = new_home(root, form + "-other", ["1024"])
        for body_file in BODIES:
            name = f"{form} {os.path.basename(body_file)}"
            src = read(body_file)
            check(track(home, "verify", body_file)[1] == ("foreign" if b"\nG" in src else "unsigned"), f"{name}: as found")
            out = os.path.join(root, "signed.igc")
            rc, _, err = track(home, "sign-lines", body_file, out)
            check(rc == 0, f"{name}: sign-lines: {err}")
            signed = read(out)
            cut = first_g(signed)
            body, record = signed[:cut], signed[cut:]
            expected_body = src[: first_g(src)]
            if not expected_body.endswith(b"\n"):
                expected_body += b"\r\n"
            check(body == expected_body, f"{name}: the body is the text before the first G line")
            lines = record.split(b"\r\n")
            check([len(line) for line in lines] == [70, 68, 68, 62], f"{name}: record lines {[len(line) for line in lines]}")
            write(os.path.join(root, "body"), body)
            write(os.path.join(root, "sig"), signature(record))
            theirs = openssl("dgst", "-sha1", "-sign", key, os.path.join(root, "body")).stdout
            check(signature(record) == theirs, f"{name}: signature equals openssl dgst -sha1 -sign")
            verified = openssl("dgst", "-sha1", "-verify", pub, "-signature", os.path.join(root, "sig"), os.path.join(root, "body"))
            check(verified.returncode == 0 and b"Verified OK" in verified.stdout, f"{name}: openssl dgst -verify")
            check(track(home, "verify", out)[1] == "own", f"{name}: verify own")
            check(track(other, "verify", out)[1] == "modified", f"{name}: under another key")
            for pos in (0, len(body) // 2, len(body) - 2):
                changed = bytearray(signed)
                changed[pos] ^= 0x20 if chr(changed[pos]).isalpha() else 0x01
                write(out, bytes(changed))
                check(track(home, "verify", out)[1] == "modified", f"{name}: byte {pos} changed")
            write(out, signed + b"\r\nLXQM added after the record\r\n")
            check(track(home, "verify", out)[1] == "modified", f"{name}: a record after the G lines")

            # sign: the track read (without the other logger's G lines, which it would
            # keep), marked to be signed and saved as IGC with the own record.
            unsigned = os.path.join(root, "unsigned.igc")
            write(unsigned, b"".join(line for line in src.splitlines(True) if not line.startswith(b"G")))
            rc, _, err = track(home, "sign", unsigned, out)
            check(rc == 0, f"{name}: sign: {err}")
            signed = read(out)
            cut = first_g(signed)
            write(os.path.join(root, "body"), signed[:cut])
            theirs = openssl("dgst", "-sha1", "-sign", key, os.path.join(root, "body")).stdout
            check(signature(signed[cut:].rstrip(b"\r\n")) == theirs, f"{name}: sign: signature equals openssl's")
            write(os.path.join(root, "sig"), theirs)
            verified = openssl("dgst", "-sha1", "-verify", pub, "-signature", os.path.join(root, "sig"), os.path.join(root, "body"))
            check(verified.returncode == 0, f"{name}: sign: openssl dgst -verify")
            check(track(home, "verify", out)[1] == "own", f"{name}: sign: verify own")
            changed = bytearray(signed)
            changed[cut // 2] ^= 0x01
            write(out, bytes(changed))
            check(track(home, "verify", out)[1] == "modified", f"{name}: sign: one body byte changed")

    # The older record form is the program's own but never accepted.
    home = new_home(root, "old", ["1024"])
    old = os.path.join(root, "old.igc")
    write(old, b"AXQM001\r\nHFDTE010203\r\nGAA23DE96" + b"0123456789ABCDEF" * 2 + b"\r\n")
    check(track(home, "verify", old)[1] == "modified", "GAA23DE96 is refused")

    # A key that its group or others may read is refused, clearly, and nothing is written.
    body = BODIES[0]
    for mode in (0o640, 0o604, 0o644):
        os.chmod(os.path.join(home, "igc_key.pem"), mode)
        out = os.path.join(root, "refused.igc")
        rc, _, err = track(home, "sign-lines", body, out)
        check(rc == 1 and "may be read by its group or by others" in err and "chmod 600" in err, f"mode {mode:o}: {err}")
        check(not os.path.exists(out), f"mode {mode:o}: no file written")
        rc, _, err = track(home, "verify", old)
        check(rc == 1 and "cannot check the record" in err, f"mode {mode:o}: verify says it cannot check: {err}")
    os.chmod(os.path.join(home, "igc_key.pem"), 0o600)

    # Keys that are no 1024-bit RSA key without passphrase.
    for name, args in (("2048", ["2048"]), ("passphrase", ["-aes128", "-passout", "pass:secret", "1024"])):
        home = new_home(root, "bad-" + name, args)
        rc, _, err = track(home, "sign-lines", body, os.path.join(root, "bad.igc"))
        check(rc == 1 and ("1024 bits" in err if name == "2048" else "passphrase" in err), f"{name} key refused: {err}")

    # Without a key file the first signing makes one: mode 0600, a valid RSA-1024 key.
    home = new_home(root, "fresh")
    out = os.path.join(root, "fresh.igc")
    check(track(home, "verify", BODIES[0])[0] == 0 and "igc_key.pem" not in os.listdir(home), "verify makes no key")
    check(track(home, "sign-lines", body, out)[0] == 0, "sign-lines with a fresh key")
    key = os.path.join(home, "igc_key.pem")
    check(stat.S_IMODE(os.stat(key).st_mode) == 0o600, f"fresh key mode {oct(os.stat(key).st_mode)}")
    text = openssl("rsa", "-in", key, "-check", "-noout", "-text").stdout
    check(b"Private-Key: (1024 bit" in text and b"RSA key ok" in text and b"publicExponent: 65537" in text,
          "fresh key checks with openssl")
    check(track(home, "verify", out)[1] == "own", "signed under the fresh key")

    # The setting names the key file.
    home = new_home(root, "setting")
    key = os.path.join(root, "elsewhere.pem")
    write(os.path.join(home, "gps.ini"), f"[Tracks]\r\nIGC_Key_File={key}\r\n".encode())
    check(track(home, "sign-lines", body, out)[0] == 0 and os.path.exists(key), "key file of the setting")
    check(not os.path.exists(os.path.join(home, "igc_key.pem")), "no key in the default place")
finish()
