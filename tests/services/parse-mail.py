#!/usr/bin/python3
"""Prints a received mail as JSON, parsed with Python's email package."""
import email, email.policy, json, sys

with open(sys.argv[1], "rb") as f:
    msg = email.message_from_binary_file(f, policy=email.policy.default)
parts = []
for p in msg.iter_parts():
    payload = p.get_payload(decode=True) or b""
    item = {"type": p.get_content_type(), "cte": p.get("Content-Transfer-Encoding", ""),
            "disposition": p.get_content_disposition(), "filename": p.get_filename(),
            "cid": p.get("Content-ID", ""), "size": len(payload), "magic": payload[:4].hex()}
    if p.get_content_maintype() == "text":
        item["text"] = p.get_content()
    parts.append(item)
print(json.dumps({"subject": str(msg["Subject"]), "from": str(msg["From"]), "to": str(msg["To"]),
                  "content_type": msg.get("Content-Type").as_string() if hasattr(msg.get("Content-Type"), "as_string")
                  else str(msg.get("Content-Type")),
                  "raw_content_type": [v for k, v in msg.raw_items() if k.lower() == "content-type"][0],
                  "bcc": str(msg["Bcc"]) if msg["Bcc"] else "", "defects": len(msg.defects),
                  "parts": parts}, ensure_ascii=False))
