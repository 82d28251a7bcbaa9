"""SMTP server of the mail tests.

  smtp_test_server.py MODE FOLDER   serves on a free loopback port until standard input closes
  smtp_test_server.py decode FILE   prints the summary of one stored message

MODE is plain (no logon; also an HTTP CONNECT proxy), auth (AUTH LOGIN, PLAIN and CRAM-MD5
over plain text, logon required) or tls (STARTTLS and logon required; FOLDER holds cert.pem
and key.pem). The first line printed is the SMTP port (and the proxy's). Every message taken
is stored as FOLDER/NNNN.json: envelope, session and a summary that Python's own e-mail
parser makes of it, so that the tests check our composer against an independent reader.
Recipients whose local part starts with "refuse" are refused. The one user "tes-user" logs
on with the password in TES_MAIL_TEST_PASSWORD.
"""

import asyncio
import base64
import email
import email.policy
import hashlib
import hmac
import json
import logging
import os
import secrets
import ssl
import sys
import warnings

from aiosmtpd.smtp import MISSING, SMTP, AuthResult

warnings.filterwarnings("ignore")
logging.disable(logging.CRITICAL)

USER = "tes-user"
PASSWORD = os.environ.get("TES_MAIL_TEST_PASSWORD", "")


def summarize(raw):
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    lines = raw.split(b"\r\n")
    defects = [repr(d) for d in msg.defects]
    headers = []
    for name, value in msg.items():
        headers.append([name, str(value)])
        defects += [repr(d) for d in getattr(value, "defects", [])]
    summary = {
        "ascii": all(b < 128 for b in raw),
        "bare_line_ends": raw.replace(b"\r\n", b"").count(b"\n") + raw.replace(b"\r\n", b"").count(b"\r"),
        "max_line": max(len(line) for line in lines),
        "headers": headers,
        "structure": [],
        "parts": [],
    }
    date = msg["date"]
    summary["date"] = date.datetime.isoformat() if date is not None and date.datetime else ""
    summary["addresses"] = {}
    for name in ("from", "to", "cc", "bcc"):
        value = msg[name]
        if value is not None:
            summary["addresses"][name] = [[a.display_name, a.addr_spec] for a in value.addresses]
    for part in msg.walk():
        defects += [repr(d) for d in part.defects]
        if part.is_multipart():
            summary["structure"].append(part.get_content_type())
            continue
        entry = {
            "type": part.get_content_type(),
            "charset": part.get_content_charset() or "",
            "encoding": str(part.get("content-transfer-encoding", "")),
            "filename": part.get_filename() or "",
        }
        if part.get_content_disposition() == "attachment":
            entry["data"] = base64.b64encode(part.get_payload(decode=True)).decode()
        else:
            entry["text"] = part.get_content().replace("\r\n", "\n")
        summary["parts"].append(entry)
    summary["defects"] = defects
    return summary


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split("@")[0].startswith("refuse"):
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "peer_port": session.peer[1],
            "tls": session.ssl is not None,
            "auth": session.auth_data if session.authenticated else None,
            "raw": base64.b64encode(envelope.original_content).decode(),
        }
        record.update(summarize(envelope.original_content))
        path = os.path.join(self.folder, "%04d.json" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(path + ".tmp", path)
        return "250 OK stored"

    async def auth_CRAM__MD5(self, server, args):
        challenge = ("<%s@tes.test>" % secrets.token_hex(8)).encode()
        response = await server.challenge_auth(challenge)
        if response is MISSING:
            return AuthResult(success=False, handled=True)
        login, _, digest = response.decode(errors="replace").rpartition(" ")
        expected = hmac.new(PASSWORD.encode(), challenge, hashlib.md5).hexdigest()
        ok = login == USER and hmac.compare_digest(digest, expected)
        self.note_logon("CRAM-MD5", ok)
        return AuthResult(success=ok, handled=False,
                          auth_data={"mechanism": "CRAM-MD5", "login": login})

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == USER.encode() and auth_data.password == PASSWORD.encode()
        self.note_logon(mechanism, ok)
        return AuthResult(success=ok, handled=False, auth_data={"mechanism": mechanism,
                                                 "login": auth_data.login.decode(errors="replace")})

    def note_logon(self, mechanism, ok):
        with open(os.path.join(self.folder, "logons.txt"), "a") as f:
            f.write("%s %s\n" % (mechanism, "ok" if ok else "refused"))


async def tunnel(reader, writer, folder):
    request = await reader.readline()
    while (await reader.readline()) not in (b"\r\n", b"\n", b""):
        pass
    target = request.decode().split()[1]
    with open(os.path.join(folder, "proxy.txt"), "a") as f:
        f.write(request.decode().strip() + "\n")
    host, port = target.rsplit(":", 1)
    up_reader, up_writer = await asyncio.open_connection(host, int(port))
    writer.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
    await writer.drain()

    async def pipe(source, sink):
        try:
            while True:
                data = await source.read(65536)
                if not data:
                    break
                sink.write(data)
                await sink.drain()
        finally:
            sink.close()

    await asyncio.gather(pipe(reader, up_writer), pipe(up_reader, writer), return_exceptions=True)


async def serve(mode, folder):
    loop = asyncio.get_running_loop()
    handler = Store(folder)
    options = {}
    if mode == "auth":
        options = dict(auth_required=True, auth_require_tls=False,
                       authenticator=handler.authenticate)
    elif mode == "tls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem"))
        options = dict(tls_context=context, require_starttls=True, auth_required=True,
                       auth_require_tls=True, authenticator=handler.authenticate)
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="mail.tes.test", loop=loop, **options), "127.0.0.1", 0)
    ports = [server.sockets[0].getsockname()[1]]
    if mode == "plain":
        proxy = await asyncio.start_server(lambda r, w: tunnel(r, w, folder), "127.0.0.1", 0)
        ports.append(proxy.sockets[0].getsockname()[1])
    print(" ".join(str(p) for p in ports), flush=True)
    # Ends with the test that started it, however that ends.
    await loop.run_in_executor(None, sys.stdin.buffer.read)


def main():
    if sys.argv[1] == "decode":
        with open(sys.argv[2], "rb") as f:
            print(json.dumps(summarize(f.read()), ensure_ascii=False))
        return
    asyncio.run(serve(sys.argv[1], sys.argv[2]))


if __name__ == "__main__":
    main()
