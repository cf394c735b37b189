// Builds posted bodies the way a browser's fetch does: reads a JSON list of
// [name, value] pairs on stdin and prints a JSON list of
// {"kind", "contentType", "body" (base64)}, one URL-encoded body
// (URLSearchParams) and one multipart body (FormData), each read back
// through Request.arrayBuffer().
import { Buffer } from "node:buffer";

const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const pairs = JSON.parse(Buffer.concat(chunks).toString("utf8"));

async function encode(kind, body) {
  const request = new Request("http://localhost/", { method: "POST", body });
  const bytes = Buffer.from(await request.arrayBuffer());
  return { kind, contentType: request.headers.get("content-type"), body: bytes.toString("base64") };
}

const form = new FormData();
for (const [name, value] of pairs) form.append(name, value);
const bodies = [
  await encode("node urlencoded", new URLSearchParams(pairs)),
  await encode("node multipart", form),
];
process.stdout.write(JSON.stringify(bodies));
