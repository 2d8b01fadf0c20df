# FTP server on 127.0.0.1 for the upload tests: user pilot / secret may write to the
# folder given as argument. Further arguments: a number limits uploads to that many
# bytes a second; "passive-only" refuses PORT and EPRT; "tls=CERT,KEY" offers TLS
# (AUTH TLS) with that certificate. Prints its port, then serves until stdin closes.
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

logging.disable(logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_user("pilot", "secret", sys.argv[1], perm="elradfmw")
authorizer.add_user("reader", "secret", sys.argv[1], perm="elr")
handler = FTPHandler
for arg in sys.argv[2:]:
    if arg.startswith("tls="):
        handler = TLS_FTPHandler
        handler.certfile, handler.keyfile = arg[4:].split(",")
handler.authorizer = authorizer
handler.masquerade_address = "127.0.0.1"
for arg in sys.argv[2:]:
    if arg.isdigit():
        ThrottledDTPHandler.read_limit = int(arg)
        handler.dtp_handler = ThrottledDTPHandler
    elif arg == "passive-only":
        refuse = lambda self, line: self.respond("502 Active mode is not allowed.")
        handler.ftp_PORT = refuse
        handler.ftp_EPRT = refuse
server = FTPServer(("127.0.0.1", 0), handler)
threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.2}, daemon=True).start()
print(server.address[1], flush=True)
sys.stdin.read()
server.close_all()
