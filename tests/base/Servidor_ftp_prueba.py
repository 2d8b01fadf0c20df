# FTP server on 127.0.0.1 for the upload tests: user pilot / secret may write to the
# folder given as argument; a second argument limits uploads to that many bytes a
# second. Prints its port, then serves until stdin closes.
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.disable(logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_user("pilot", "secret", sys.argv[1], perm="elradfmw")
authorizer.add_user("reader", "secret", sys.argv[1], perm="elr")
FTPHandler.authorizer = authorizer
FTPHandler.masquerade_address = "127.0.0.1"
if len(sys.argv) > 2:
    ThrottledDTPHandler.read_limit = int(sys.argv[2])
    FTPHandler.dtp_handler = ThrottledDTPHandler
server = FTPServer(("127.0.0.1", 0), FTPHandler)
threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.2}, daemon=True).start()
print(server.address[1], flush=True)
sys.stdin.read()
server.close_all()
