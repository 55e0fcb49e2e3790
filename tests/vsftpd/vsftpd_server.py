#!/usr/bin/python3
"""vsftpd for one test, in the foreground, on a free port of 127.0.0.1, with a configuration of its own.

TLS is forced for the log-in and for every data connection, with a certificate made for this run
(its trust anchor written to <dir>/ca.pem). vsftpd runs as the user who starts it
(run_as_launching_user), which is what works both for an unprivileged user and for root on a
fresh machine: no system account, no PAM log-in and no chroot are needed. The price is that only
the anonymous log-in works, it is let write, and without a chroot its paths are the machine's:
the tests give server paths relative to the folder the log-in lands in (<dir>/root), and the
server listens on the loopback only and for at most --lifetime seconds. Writes the port to
<dir>/port and vsftpd's log of every command and reply to <dir>/vsftpd.log.
"""
import argparse
import os
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ftp_server import make_certificate  # noqa: E402

VSFTPD = "/usr/sbin/vsftpd"

CONFIG = """listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port={port}
background=NO
run_as_launching_user=YES
seccomp_sandbox=NO
secure_chroot_dir={dir}/empty
anonymous_enable=YES
local_enable=NO
anon_root={dir}/root
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_umask=022
ssl_enable=YES
allow_anon_ssl=YES
force_anon_logins_ssl=YES
force_anon_data_ssl=YES
require_ssl_reuse=YES
ssl_ciphers=HIGH
rsa_cert_file={certificate}
rsa_private_key_file={certificate}
pasv_enable=YES
vsftpd_log_file={dir}/vsftpd.log
log_ftp_protocol=YES
xferlog_enable=YES
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listening(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


def end_group(server):
    try:
        os.killpg(server.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


def stop(server):
    end_group(server)
    server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    os.makedirs(os.path.join(folder, "root", "public_html"), exist_ok=True)
    os.makedirs(os.path.join(folder, "empty"), exist_ok=True)
    certificate, pem = make_certificate(folder, "server")
    os.chmod(certificate, 0o600)
    with open(os.path.join(folder, "ca.pem"), "wb") as out:
        out.write(pem)

    # Another program may take the port between our look and vsftpd's bind: then another one.
    for _ in range(10):
        port = free_port()
        config = os.path.join(folder, "vsftpd.conf")
        with open(config, "w") as out:
            out.write(CONFIG.format(port=port, dir=folder, certificate=certificate))
        # A group of its own: the sessions vsftpd forks end with it.
        server = subprocess.Popen([VSFTPD, config], stdin=subprocess.DEVNULL, start_new_session=True)
        started = time.monotonic()
        while server.poll() is None and not listening(port) and time.monotonic() - started < 5:
            time.sleep(0.02)
        if server.poll() is None and listening(port):
            break
        stop(server)
    else:
        sys.exit("vsftpd did not start")

    signal.signal(signal.SIGTERM, lambda *_: end_group(server))
    with open(os.path.join(folder, "port.tmp"), "w") as out:
        out.write(str(port))
    os.replace(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    try:
        server.wait(timeout=args.lifetime)
    except subprocess.TimeoutExpired:
        pass
    stop(server)


if __name__ == "__main__":
    main()
