"""A loopback HTTP server for the upgrade tests.

upgrade_server.py ROOT: serves ROOT on 127.0.0.1 (a free port, printed on the first line of
stdout) and appends every requested path to ROOT/requests.log. /truncated/NAME announces the
whole file and closes after half of it; /stall/NAME sends half and then nothing. The server ends
by itself after two minutes.
"""
import http.server
import os
import sys
import threading
import time

ROOT = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(ROOT, "requests.log"), "a") as log:
            log.write(self.path + "\n")
        mode, name = "", self.path.lstrip("/")
        for m in ("truncated", "stall"):
            if name.startswith(m + "/"):
                mode, name = m, name[len(m) + 1:]
        path = os.path.join(ROOT, os.path.basename(name))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        data = open(path, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if not mode:
            self.wfile.write(data)
            return
        self.wfile.write(data[: len(data) // 2])
        self.wfile.flush()
        if mode == "stall":
            time.sleep(60)
        self.close_connection = True


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Timer(120, lambda: os._exit(0)).start()
server.serve_forever()
