#!/usr/bin/env python3
"""A loopback mail server for the tests: one connection at a time on 127.0.0.1.

Offers AUTH LOGIN, PLAIN and CRAM-MD5 for one user; can refuse DATA, and can offer STARTTLS
(which it then declines, logging that it was asked, or takes with --tls-cert, a certificate no
client trusts). With --stall it answers nothing, not even the greeting, until <dir>/go exists.
Writes the port it took
to <dir>/port, each log-in to <dir>/auth.log and each message to <dir>/msg-N.txt (headers and
the decoded parts). Ends by itself after --lifetime seconds.
"""
import argparse
import base64
import email
import email.header
import email.policy
import hashlib
import hmac
import os
import socket
import ssl
import sys
import time


def reply(conn, text):
    conn.sendall((text + "\r\n").encode())


def decoded(text):
    return str(email.header.make_header(email.header.decode_header(text)))


def save(folder, count, envelope_from, rcpts, data):
    message = email.message_from_bytes(data, policy=email.policy.default)
    lines = ["Envelope-From: " + envelope_from, "Rcpt: " + ",".join(rcpts)]
    for key in ("From", "To", "Subject", "Content-Type", "Message-ID"):
        lines.append(key + ": " + decoded(str(message.get(key, ""))))
    senders = getattr(message.get("From"), "addresses", ())
    lines.append("From-Addresses: " + " | ".join("%s <%s>" % (a.display_name, a.addr_spec) for a in senders))
    for part in message.walk():
        if part.is_multipart():
            continue
        lines.append("--part " + part.get_content_type() + " " + (part.get_filename() or ""))
        payload = part.get_payload(decode=True) or b""
        lines.append(payload.decode("utf-8", "replace"))
    path = os.path.join(folder, "msg-%d.txt" % count)
    with open(path + ".tmp", "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    os.replace(path + ".tmp", path)


def serve(conn, args, state):
    conn.settimeout(10)
    buffer = b""
    if args.stall:
        end = time.monotonic() + args.lifetime
        while not os.path.exists(os.path.join(args.dir, "go")):
            if time.monotonic() > end:
                return
            time.sleep(0.01)

    def line():
        nonlocal buffer
        while b"\r\n" not in buffer:
            chunk = conn.recv(65536)
            if not chunk:
                raise ConnectionError
            buffer += chunk
        text, buffer = buffer.split(b"\r\n", 1)
        return text.decode("utf-8", "replace")

    def log_auth(mechanism, user, password):
        good = user == args.user and password == args.password
        with open(os.path.join(args.dir, "auth.log"), "a") as out:
            out.write("%s %s %s\n" % (mechanism, user, "ok" if good else "bad"))
        reply(conn, "235 2.7.0 Authentication successful" if good else "535 5.7.8 Authentication failed")

    reply(conn, "220 localhost test mail")
    envelope_from, rcpts = "", []
    while True:
        command = line()
        verb = command.split(" ", 1)[0].upper()
        if verb in ("EHLO", "HELO"):
            tls = "250-STARTTLS\r\n" if args.offer_starttls else ""
            reply(conn, "250-localhost\r\n" + tls + "250-AUTH LOGIN PLAIN CRAM-MD5\r\n250 8BITMIME")
        elif verb == "STARTTLS":
            with open(os.path.join(args.dir, "auth.log"), "a") as out:
                out.write("STARTTLS\n")
            if not args.tls_cert:
                reply(conn, "454 4.7.0 TLS not available")
                continue
            reply(conn, "220 2.0.0 Ready to start TLS")
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(args.tls_cert)
            conn = context.wrap_socket(conn, server_side=True)
            buffer = b""
        elif verb == "AUTH":
            parts = command.split()
            mechanism = parts[1].upper()
            if mechanism == "PLAIN":
                if len(parts) > 2:
                    blob = parts[2]
                else:
                    reply(conn, "334 ")
                    blob = line()
                _, user, password = base64.b64decode(blob).decode().split("\0")
                log_auth("PLAIN", user, password)
            elif mechanism == "LOGIN":
                if len(parts) > 2:
                    user = base64.b64decode(parts[2]).decode()
                else:
                    reply(conn, "334 " + base64.b64encode(b"Username:").decode())
                    user = base64.b64decode(line()).decode()
                reply(conn, "334 " + base64.b64encode(b"Password:").decode())
                password = base64.b64decode(line()).decode()
                log_auth("LOGIN", user, password)
            elif mechanism == "CRAM-MD5":
                challenge = ("<%d.%d@localhost>" % (os.getpid(), time.time_ns())).encode()
                reply(conn, "334 " + base64.b64encode(challenge).decode())
                user, digest = base64.b64decode(line()).decode().rsplit(" ", 1)
                want = hmac.new(args.password.encode(), challenge, hashlib.md5).hexdigest()
                log_auth("CRAM-MD5", user, args.password if digest == want else "")
            else:
                reply(conn, "504 5.5.4 Unrecognized authentication type")
        elif verb == "MAIL":
            envelope_from, rcpts = command[10:].strip(), []
            reply(conn, "250 2.1.0 OK")
        elif verb == "RCPT":
            rcpts.append(command[8:].strip())
            reply(conn, "250 2.1.5 OK")
        elif verb == "DATA":
            if args.refuse_data:
                reply(conn, "554 5.7.1 rejected")
                continue
            reply(conn, "354 End data with <CR><LF>.<CR><LF>")
            data = []
            while True:
                text = line()
                if text == ".":
                    break
                data.append(text[1:] if text.startswith("..") else text)
            state["count"] += 1
            save(args.dir, state["count"], envelope_from, rcpts, "\r\n".join(data).encode())
            reply(conn, "250 2.0.0 queued")
        elif verb == "QUIT":
            reply(conn, "221 2.0.0 Bye")
            return
        elif verb in ("RSET", "NOOP"):
            reply(conn, "250 2.0.0 OK")
        else:
            reply(conn, "502 5.5.2 Command not recognized")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--user", default="shop")
    parser.add_argument("--password", default="")
    parser.add_argument("--refuse-data", action="store_true")
    parser.add_argument("--offer-starttls", action="store_true")
    parser.add_argument("--tls-cert", default="")
    parser.add_argument("--stall", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    with open(os.path.join(args.dir, "port.tmp"), "w") as out:
        out.write(str(listener.getsockname()[1]))
    os.replace(os.path.join(args.dir, "port.tmp"), os.path.join(args.dir, "port"))
    end = time.monotonic() + args.lifetime
    state = {"count": 0}
    while time.monotonic() < end:
        listener.settimeout(max(0.1, end - time.monotonic()))
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            break
        with conn:
            try:
                serve(conn, args, state)
            except (OSError, ValueError, UnicodeDecodeError):
                pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
