#!/usr/bin/python3
"""SMTP servers for the mail tests, on 127.0.0.1 only.

  smtp-server.py start INFO   starts them in the background; INFO gets name=value lines:
                              plain, starttls, smtps, silent (ports), cert, dir, pid
  smtp-server.py stop INFO    stops them and removes their folder

plain: AUTH without TLS; starttls: STARTTLS required before AUTH; smtps: TLS from the first
byte; silent: accepts connections and never answers. Every message is kept as
dir/msgs/<first recipient>.eml; every AUTH attempt is a line "server user" in dir/auth.log.
The servers end by themselves after 20 minutes.
"""
import json, os, shutil, signal, socket, ssl, subprocess, sys, tempfile, threading, time

USER, PASSWORD = "kovalix", "parola-Ş1"


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def serve(info):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    folder = tempfile.mkdtemp(prefix="kovalix-smtp.")
    os.makedirs(os.path.join(folder, "msgs"))
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(cert, key)
    lock = threading.Lock()

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            name = envelope.rcpt_tos[0].replace("/", "_")
            with open(os.path.join(folder, "msgs", name + ".eml"), "wb") as f:
                f.write(envelope.original_content or envelope.content)
            with open(os.path.join(folder, "msgs", name + ".json"), "w") as f:
                json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                           "login": (session.login_data or b"").decode("utf-8", "replace")
                           if isinstance(session.login_data, bytes) else str(session.login_data or "")}, f)
            return "250 OK"

    def authenticator(tag):
        def check(server, session, envelope, mechanism, data):
            user = data.login.decode("utf-8", "replace") if data and data.login else ""
            pw = data.password.decode("utf-8", "replace") if data and data.password else ""
            with lock, open(os.path.join(folder, "auth.log"), "a") as f:
                f.write("%s %s\n" % (tag, user))
            ok = user == USER and pw == PASSWORD
            return AuthResult(success=ok, handled=False, auth_data=user if ok else None)
        return check

    ports = {}
    controllers = []
    for tag, kw in (("plain", dict(auth_require_tls=False)),
                    ("starttls", dict(tls_context=tls, require_starttls=True)),
                    ("smtps", dict(ssl_context=tls))):
        port = free_port()
        c = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=authenticator(tag),
                       server_hostname="localhost", ready_timeout=30, **kw)
        c.start()
        controllers.append(c)
        ports[tag] = port

    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(16)
    held = []

    def hold():
        while True:
            try:
                conn, _ = silent.accept()
                held.append(conn)
            except OSError:
                return
    threading.Thread(target=hold, daemon=True).start()
    ports["silent"] = silent.getsockname()[1]

    tmp = info + ".tmp"
    with open(tmp, "w") as f:
        for k, v in ports.items():
            f.write("%s=%s\n" % (k, v))
        f.write("cert=%s\ndir=%s\npid=%d\n" % (cert, folder, os.getpid()))
    os.replace(tmp, info)

    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: done.set())
    done.wait(20 * 60)
    for c in controllers:
        try:
            c.stop()
        except Exception:
            pass
    silent.close()
    shutil.rmtree(folder, ignore_errors=True)


def read_info(info):
    out = {}
    try:
        with open(info) as f:
            for line in f:
                k, _, v = line.strip().partition("=")
                out[k] = v
    except OSError:
        pass
    return out


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop", "serve"):
        sys.exit("usage: smtp-server.py start|stop INFO")
    cmd, info = sys.argv[1], os.path.abspath(sys.argv[2])
    if cmd == "serve":
        serve(info)
    elif cmd == "start":
        if os.path.exists(info):
            os.remove(info)
        log = open(info + ".log", "w")
        subprocess.Popen([sys.executable, os.path.abspath(__file__), "serve", info], stdout=log, stderr=log,
                         stdin=subprocess.DEVNULL, start_new_session=True)
        for _ in range(300):
            if os.path.exists(info):
                return
            time.sleep(0.1)
        sys.exit("the SMTP servers did not start; see " + info + ".log")
    else:
        pid = read_info(info).get("pid")
        if pid:
            try:
                os.kill(int(pid), signal.SIGTERM)
            except (OSError, ValueError):
                pass
        for p in (info, info + ".log"):
            if os.path.exists(p):
                os.remove(p)


main()
