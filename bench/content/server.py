"""A static web server on loopback, as a content root behind a fast link: threaded, keep-alive, Nagle off.

    python3 server.py FOLDER

prints its port and serves FOLDER. Two paths are its own: /_delay?ms=N makes it wait N ms before each answer from then
on, and /_connections answers with the connections accepted since the last time it was asked, this one included.
"""

import http.server
import socketserver
import sys
import threading
import time
import urllib.parse

delay = 0.0
connections = 0
lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def setup(self):
        global connections
        super().setup()
        with lock:
            connections += 1

    def do_GET(self):
        global delay, connections
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/_delay":
            delay = int(urllib.parse.parse_qs(url.query)["ms"][0]) / 1000
            return self.answer(b"ok")
        if url.path == "/_connections":
            with lock:
                count, connections = connections, 0
            return self.answer(str(count).encode())
        if delay:
            time.sleep(delay)
        super().do_GET()

    def answer(self, body):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    request_queue_size = 128


if __name__ == "__main__":
    folder = sys.argv[1]
    server = Server(("127.0.0.1", 0), lambda *args: Handler(*args, directory=folder))
    print(server.server_address[1], flush=True)
    server.serve_forever()
