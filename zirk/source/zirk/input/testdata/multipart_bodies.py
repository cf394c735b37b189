"""Multipart bodies for the upload tests, made outside the code under test.

    multipart_bodies.py curl DIR   curl posts a form to a one-shot listener
    multipart_bodies.py raw DIR    the bytes of a form written out by hand
    multipart_bodies.py names DIR  files under awkward names, by hand
    multipart_bodies.py curlnames DIR  the same files, posted by curl -F

Each writes into DIR: content-type (the request's Content-Type), body (the
request body) and upload.bin (the bytes of the uploaded file); the two
names modes write sha256 instead, one line per file part in order: the
field name and hashlib's SHA-256 of the file sent, in base64url without
padding.
"""

import base64
import hashlib
import os
import socket
import subprocess
import sys
import threading


def file_bytes():
    """Every byte value, and the byte runs that come close to a delimiter."""
    return (bytes(range(256)) + b"\r\n--" + b"\r\n" + b"\r\r\n-" + b"--notit\r\n" +
            b"\x00\r\n\x00" + bytes(range(255, -1, -1)) * 40 + b"\r")


def capture_one_request(server, into):
    connection, _ = server.accept()
    with connection:
        data = b""
        while b"\r\n\r\n" not in data:
            data += connection.recv(65536)
        head, body = data.split(b"\r\n\r\n", 1)
        headers = {}
        for line in head.split(b"\r\n")[1:]:
            name, value = line.split(b":", 1)
            headers[name.strip().lower()] = value.strip()
        length = int(headers[b"content-length"])
        while len(body) < length:
            body += connection.recv(65536)
        into["content-type"] = headers[b"content-type"]
        into["body"] = body
        connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")


def by_curl(directory):
    upload = os.path.join(directory, "upload.bin")
    with open(upload, "wb") as out:
        out.write(file_bytes())
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    captured = {}
    listener = threading.Thread(target=capture_one_request, args=(server, captured))
    listener.start()
    port = server.getsockname()[1]
    subprocess.run(["curl", "-s", "-o", "/dev/null", "-H", "Expect:",
                    "-F", "title=Quarterly report",
                    "-F", "upload=@" + upload + ";filename=report.bin",
                    "http://127.0.0.1:%d/" % port], check=True)
    listener.join()
    server.close()
    return captured["content-type"], captured["body"]


def by_hand():
    boundary = b"simple boundary=42"
    delimiter = b"--" + boundary
    body = b"".join([
        b"This preamble is ignored.\r\n",
        delimiter + b"\r\n",
        b'Content-Disposition: form-data; name="notes"\r\n',
        b"Content-Type: text/plain\r\n\r\n",
        b"first line\r\nsecond line\r\n",
        delimiter + b"\r\n",
        b'content-disposition: form-data; name="scan"; filename="C:\\scans\\page 1.bin"\r\n',
        b"Content-Type: application/octet-stream\r\n\r\n",
        file_bytes(),
        b"\r\n" + delimiter + b"\r\n",
        b'Content-Disposition: form-data; name="empty"\r\n\r\n',
        b"\r\n" + delimiter + b"--\r\n",
        b"This epilogue is ignored.\r\n",
    ])
    return b'multipart/form-data; boundary="' + boundary + b'"', body


# Client file names that must not lead out of the upload folders.
AWKWARD_NAMES = ["a file with blanks.txt", "../../etc/passwd", "C:\\Users\\x\\report.pdf",
                 "Ärger ñandú.txt"]


def awkward_files(directory):
    """The files sent, one per awkward name: field name, client name, bytes."""
    files = []
    for index, name in enumerate(AWKWARD_NAMES):
        content = file_bytes()[index * 7:] + name.encode("utf-8")
        with open(os.path.join(directory, "sent-%d.bin" % index), "wb") as out:
            out.write(content)
        files.append(("f%d" % index, name, content))
    with open(os.path.join(directory, "sha256"), "w") as out:
        for field, _, content in files:
            digest = base64.urlsafe_b64encode(hashlib.sha256(content).digest()).rstrip(b"=")
            out.write("%s %s\n" % (field, digest.decode()))
    return files


def names_by_hand(directory):
    boundary = b"names-boundary"
    parts = []
    for field, name, content in awkward_files(directory):
        parts += [b"--" + boundary + b"\r\n",
                  b'Content-Disposition: form-data; name="' + field.encode() + b'"; filename="' +
                  name.encode("utf-8") + b'"\r\n',
                  b"Content-Type: application/octet-stream\r\n\r\n", content, b"\r\n"]
    parts.append(b"--" + boundary + b"--\r\n")
    return b"multipart/form-data; boundary=" + boundary, b"".join(parts)


def names_by_curl(directory):
    arguments = []
    for index, (field, name, _) in enumerate(awkward_files(directory)):
        quoted = name.replace("\\", "\\\\").replace('"', '\\"')
        arguments += ["-F", '%s=@%s;filename="%s"' % (
            field, os.path.join(directory, "sent-%d.bin" % index), quoted)]
    return post_by_curl(arguments)


def post_by_curl(arguments):
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    captured = {}
    listener = threading.Thread(target=capture_one_request, args=(server, captured))
    listener.start()
    port = server.getsockname()[1]
    subprocess.run(["curl", "-s", "-o", "/dev/null", "-H", "Expect:"] + arguments +
                   ["http://127.0.0.1:%d/" % port], check=True)
    listener.join()
    server.close()
    return captured["content-type"], captured["body"]


def main():
    mode, directory = sys.argv[1], sys.argv[2]
    if mode == "names":
        content_type, body = names_by_hand(directory)
    elif mode == "curlnames":
        content_type, body = names_by_curl(directory)
    elif mode == "curl":
        content_type, body = by_curl(directory)
    else:
        content_type, body = by_hand()
        with open(os.path.join(directory, "upload.bin"), "wb") as out:
            out.write(file_bytes())
    with open(os.path.join(directory, "content-type"), "wb") as out:
        out.write(content_type)
    with open(os.path.join(directory, "body"), "wb") as out:
        out.write(body)


if __name__ == "__main__":
    main()
