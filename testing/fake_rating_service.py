#!/usr/bin/python3
"""A stand-in for the rating service's web site, for the tests of the web client and the list download.

Listens on 127.0.0.1 only, on three free ports: an HTTPS server with a certificate of the test's own
authority, a second HTTPS server whose certificate that authority did not sign, and a plain HTTP server.
Prints "https=<port> untrusted=<port> http=<port>" on one line, then serves until its standard input
closes or its lifetime ends, whichever comes first. Every request is logged to the log file as
"<server> <method> <target>".

The first part of a path chooses how the site behaves:
  /lists/ZippedListDownload.php   the zipped files of --lists, or the 29-byte login error
  /not-zip/ZippedListDownload.php a web page instead of an archive
  /closed/ZippedListDownload.php  closes the connection part-way through the archive
  /hostile/ZippedListDownload.php an archive whose entries try to escape the folder
  /bomb/ZippedListDownload.php    an archive with an entry compressed more than 1000 to 1
  /redirect-to-http/<rest>        307 to http://127.0.0.1:<http port>/<rest>
  /redirect-to-https/<rest>       307 to https://127.0.0.1:<https port>/<rest>
  CONNECT 127.0.0.1:<port>        (plain server) a proxy tunnel, logged with its Proxy-Authorization
  /echo                           the request as JSON: method, target, user agent, form parts
  /latin1                         a text in ISO-8859-1 that says so
  /big, /big-unsized              200000 bytes, with and without a Content-Length
  anything else                   404
"""

import argparse
import email.parser
import email.policy
import http.server
import io
import json
import os
import socket
import ssl
import sys
import threading
import time
import traceback
import urllib.parse
import zipfile

LOGIN_REFUSED = b"Error: You must log in first."


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--untrusted-cert", required=True)
    parser.add_argument("--untrusted-key", required=True)
    parser.add_argument("--lists", required=True, help="folder whose files the download zips")
    parser.add_argument("--outside", required=True, help="folder that the hostile archive aims at")
    parser.add_argument("--login-id", required=True)
    parser.add_argument("--password-hex", required=True, help="the password's UTF-8 bytes in hexadecimal")
    parser.add_argument("--log", required=True)
    parser.add_argument("--lifetime", type=float, default=120.0)
    return parser.parse_args()


ARGS = parse_arguments()
PASSWORD = bytes.fromhex(ARGS.password_hex).decode("utf-8")
PORTS = {}
LOG_LOCK = threading.Lock()


def log(line):
    with LOG_LOCK:
        with open(ARGS.log, "a", encoding="utf-8") as file:
            file.write(line + "\n")


def zipped(entries, compression=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, date_time=(2025, 2, 16, 12, 0, 0)), data, compression)
    return buffer.getvalue()


def list_files():
    entries = []
    for name in sorted(os.listdir(ARGS.lists)):
        with open(os.path.join(ARGS.lists, name), "rb") as file:
            entries.append((name, file.read()))
    return entries


def hostile_archive():
    good = list_files()
    return zipped(
        [
            ("../evil.csv", b"escaped\r\n"),
            (os.path.join(ARGS.outside, "abs.csv"), b"absolute\r\n"),
            ("sub/dir.csv", b"folder\r\n"),
            ("..\\back.csv", b"backslash\r\n"),
            ("Vantrel.db", b"not a database\r\n"),
            ("TournamentLog.txt", b"not a log\r\n"),
        ]
        + good
    )


def bomb_archive():
    # A single repeated byte deflates about 1030 to 1.
    return zipped([("RatingList.csv", b"," * (10 * 1024 * 1024))])


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FakeRatingService/1"

    def log_message(self, format, *args):
        pass

    def reply(self, status, body, content_type="text/plain; charset=utf-8", extra_headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra_headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length) if length > 0 else b""

    def form_parts(self, body):
        content_type = self.headers.get("Content-Type", "")
        if not content_type.startswith("multipart/form-data"):
            return []
        message = email.parser.BytesParser(policy=email.policy.compat32).parsebytes(
            b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body
        )
        parts = []
        if not message.is_multipart():
            return []
        for part in message.get_payload():
            parts.append(
                {
                    "name": part.get_param("name", header="content-disposition"),
                    "type": part.get("Content-Type", ""),
                    "encoding": part.get("Content-Transfer-Encoding", ""),
                    "value": part.get_payload(decode=True).decode("utf-8"),
                }
            )
        return parts

    def do_CONNECT(self):
        # The plain server doubles as a web proxy that tunnels to 127.0.0.1 only.
        log(f"{self.server.name} CONNECT {self.path} {self.headers.get('Proxy-Authorization', '')}".rstrip())
        host, _, port = self.path.rpartition(":")
        if host != "127.0.0.1":
            self.reply(403, b"Forbidden")
            return
        upstream = socket.create_connection((host, int(port)))
        self.send_response(200, "Connection established")
        self.end_headers()

        def pump(source, target):
            try:
                while True:
                    data = source.recv(65536)
                    if not data:
                        break
                    target.sendall(data)
            except OSError:
                pass
            finally:
                try:
                    target.shutdown(socket.SHUT_WR)
                except OSError:
                    pass

        back = threading.Thread(target=pump, args=(upstream, self.connection), daemon=True)
        back.start()
        pump(self.connection, upstream)
        back.join()
        upstream.close()
        self.close_connection = True

    def do_GET(self):
        self.handle_request(b"")

    def do_POST(self):
        self.handle_request(self.read_body())

    def handle_request(self, body):
        log(f"{self.server.name} {self.command} {self.path}")
        url = urllib.parse.urlsplit(self.path)
        segments = url.path.lstrip("/").split("/", 1)
        scenario, rest = segments[0], (segments[1] if len(segments) > 1 else "")
        target_rest = rest + ("?" + url.query if url.query else "")

        if scenario == "echo":
            description = {
                "method": self.command,
                "target": self.path,
                "agent": self.headers.get("User-Agent", ""),
                "parts": self.form_parts(body),
            }
            self.reply(200, json.dumps(description).encode("utf-8"), "application/json")
        elif scenario == "latin1":
            self.reply(200, "Café 1,5123\r\n".encode("latin-1"), "text/plain; charset=ISO-8859-1")
        elif scenario == "big":
            self.reply(200, b"x" * 200000)
        elif scenario == "big-unsized":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"x" * 200000)
            self.close_connection = True
        elif scenario == "redirect-to-http":
            self.reply(307, b"", extra_headers=[("Location", f"http://127.0.0.1:{PORTS['http']}/{target_rest}")])
        elif scenario == "redirect-to-https":
            self.reply(307, b"", extra_headers=[("Location", f"https://127.0.0.1:{PORTS['https']}/{target_rest}")])
        elif rest == "ZippedListDownload.php":
            self.list_download(scenario, url.query, body)
        else:
            self.reply(404, b"Not found")

    def list_download(self, scenario, query, body):
        if urllib.parse.parse_qs(query).get("Version") != ["6"] or self.command != "POST":
            self.reply(400, b"Bad request")
            return
        fields = {}
        for part in self.form_parts(body):
            if part["type"].lower().replace(" ", "") != "text/plain;charset=utf-8" or part["encoding"] != "8bit":
                self.reply(400, b"Bad form part")
                return
            fields[part["name"]] = part["value"]
        if fields.get("LoginID") != ARGS.login_id or fields.get("LoginPassword") != PASSWORD:
            self.reply(200, LOGIN_REFUSED, "text/html; charset=utf-8")
        elif scenario == "lists":
            self.reply(200, zipped(list_files()), "application/zip")
        elif scenario == "not-zip":
            self.reply(200, b"<html><body>Down for maintenance</body></html>", "text/html; charset=utf-8")
        elif scenario == "hostile":
            self.reply(200, hostile_archive(), "application/zip")
        elif scenario == "bomb":
            self.reply(200, bomb_archive(), "application/zip")
        elif scenario == "closed":
            archive = zipped(list_files())
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(archive) + 100000))
            self.end_headers()
            self.wfile.write(archive[: len(archive) // 2])
            self.wfile.flush()
            time.sleep(1.2)
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        else:
            self.reply(404, b"Not found")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, name, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.name = name
        if context is not None:
            self.socket = context.wrap_socket(self.socket, server_side=True)

    def handle_error(self, request, client_address):
        log(f"{self.name} error {sys.exc_info()[1]!r}")
        traceback.print_exc()


def tls_context(cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def main():
    servers = {
        "https": Server("https", tls_context(ARGS.cert, ARGS.key)),
        "untrusted": Server("untrusted", tls_context(ARGS.untrusted_cert, ARGS.untrusted_key)),
        "http": Server("http", None),
    }
    for name, server in servers.items():
        PORTS[name] = server.server_address[1]
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(" ".join(f"{name}={port}" for name, port in PORTS.items()), flush=True)

    # Stop when the test closes our input (or ends), or when the lifetime is over.
    stopped = threading.Event()

    def watch_input():
        while sys.stdin.buffer.read(4096):
            pass
        stopped.set()

    threading.Thread(target=watch_input, daemon=True).start()
    stopped.wait(ARGS.lifetime)
    os._exit(0)


if __name__ == "__main__":
    main()
