#!/usr/bin/python3
"""A loopback FTP server for the tests, on pyftpdlib, listening on 127.0.0.1 port 0.

One user with a password and <dir>/root as its home. With --tls it offers AUTH TLS with a
certificate made for this run (its trust anchor written to <dir>/ca.pem); --untrusted makes a
second certificate that nothing trusts; --tls-required refuses USER, PASS and data connections
outside TLS; --tls-refused lists AUTH TLS in its features and then answers AUTH with 534. Writes
the port it took to <dir>/port and every command it received to <dir>/commands.log (passwords
left out; USER and PASS marked "(TLS)" or "(plain)" by the channel they came on). Of a file of
the name given, --refuse-download answers a download with a passing failure (451), as a busy
server may, --drop-download sends half and then drops the connection, and --stall-download
never answers. Ends by itself after --lifetime seconds.
"""
import argparse
import datetime
import os
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FileProducer, FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(folder, name):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID
    import ipaddress

    key = ec.generate_private_key(ec.SECP256R1())
    subject = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.timezone.utc)
    certificate = (
        x509.CertificateBuilder()
        .subject_name(subject)
        .issuer_name(subject)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(minutes=5))
        .not_valid_after(now + datetime.timedelta(days=1))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1")),
                                                    x509.DNSName("localhost")]), False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), True)
        .sign(key, hashes.SHA256())
    )
    pem = certificate.public_bytes(serialization.Encoding.PEM)
    path = os.path.join(folder, name + ".pem")
    with open(path, "wb") as out:
        out.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))
        out.write(pem)
    return path, pem


class HandshakeDTPHandler(TLS_DTPHandler):
    # A client may start the data connection's handshake before it sends the transfer command;
    # pyftpdlib would close a data channel that is readable before then.
    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


class HalfThenDrop(FileProducer):
    # Half the file, then the session ends as a broken line ends it.
    def __init__(self, file, type, handler):
        super().__init__(file, type)
        self.handler = handler
        self.left = max(1, os.fstat(file.fileno()).st_size // 2)

    def more(self):
        if self.left <= 0:
            self.handler.close()
            return b""
        data = self.file.read(min(self.left, 4096))
        self.left -= len(data)
        return data


def logging_handler(base, folder, misbehave, refuse_auth):
    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            logged = cmd + " ****" if cmd == "PASS" else line
            if cmd in ("USER", "PASS"):
                logged += " (TLS)" if getattr(self, "_ssl_established", False) else " (plain)"
            with open(os.path.join(folder, "commands.log"), "a") as out:
                out.write(logged + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_AUTH(self, line):
            if refuse_auth:
                self.respond("534 Request denied for policy reason.")
                return
            return super().ftp_AUTH(line)

        def ftp_RETR(self, file):
            how = misbehave.get(os.path.basename(file))
            if how == "refuse":
                self.respond("451 Requested action aborted: local error in processing.")
                return
            if how == "stall":
                return
            if how == "drop":
                fd = self.run_as_current_user(self.fs.open, file, "rb")
                self.push_dtp_data(HalfThenDrop(fd, self._current_type, self), isproducer=True, file=fd, cmd="RETR")
                return file
            return super().ftp_RETR(file)
    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--user", default="shop")
    parser.add_argument("--password", required=True)
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--untrusted", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    parser.add_argument("--tls-required", action="store_true")
    parser.add_argument("--tls-refused", action="store_true")
    parser.add_argument("--refuse-download", default="")
    parser.add_argument("--drop-download", default="")
    parser.add_argument("--stall-download", default="")
    args = parser.parse_args()
    misbehave = {name: how for name, how in ((args.refuse_download, "refuse"), (args.drop_download, "drop"),
                                              (args.stall_download, "stall")) if name}

    root = os.path.join(args.dir, "root")
    os.makedirs(root, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, root, perm="elradfmwMT")

    if args.tls or args.tls_refused:
        certfile, pem = make_certificate(args.dir, "server")
        if args.untrusted:
            certfile, _ = make_certificate(args.dir, "stranger")
        with open(os.path.join(args.dir, "ca.pem"), "wb") as out:
            out.write(pem)
        handler = logging_handler(TLS_FTPHandler, args.dir, misbehave, args.tls_refused)
        handler.certfile = certfile
        handler.dtp_handler = HandshakeDTPHandler
        handler.tls_control_required = args.tls_required
        handler.tls_data_required = args.tls_required
    else:
        handler = logging_handler(FTPHandler, args.dir, misbehave, False)
    handler.authorizer = authorizer
    handler.banner = "test ftp"
    handler.permit_foreign_addresses = False

    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    with open(os.path.join(args.dir, "port.tmp"), "w") as out:
        out.write(str(port))
    os.replace(os.path.join(args.dir, "port.tmp"), os.path.join(args.dir, "port"))
    threading.Timer(args.lifetime, server.close_all).start()
    server.serve_forever(timeout=0.2, blocking=True, handle_exit=True)


if __name__ == "__main__":
    main()
