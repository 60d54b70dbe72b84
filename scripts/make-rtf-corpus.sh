#!/usr/bin/env bash
# Makes the word-processor corpus under tests/rtf/wordprocessor: documents of the kinds couples send
# (a letter in several fonts and colours, tables with merged cells and borders, tab stops, a
# picture, several scripts, page breaks, a header and footer, the merge placeholders typed as text),
# written as RTF by LibreOffice. The round-trip test reads every file, and the reader's fuzz run
# starts from them.
#
#   ./scripts/make-rtf-corpus.sh        writes the files again (needs soffice)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/tests/rtf/wordprocessor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 24 x 16 PNG in two colours, made here so the corpus needs no picture file.
picture=$(python3 - <<'PY'
import base64, struct, zlib
w, h = 24, 16
rows = b"".join(b"\0" + b"".join(bytes((200, 40, 90) if (x + y) % 5 else (20, 120, 60)) for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) \
      + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
print(base64.b64encode(png).decode())
PY
)

page() { # name, body
  printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head><body>%s</body></html>\n' "$1" "$2" \
    > "$work/$1.html"
}

page letter '<p style="font-family:DejaVu Serif;font-size:14pt;text-align:center"><b>Anna &amp; Ben</b></p>
<p style="font-family:DejaVu Sans;color:#804020">request the pleasure of your company<br/>at their <i>wedding</i></p>
<p style="text-align:right;margin-left:2cm"><u>Saturday</u>, the <sup>5th</sup> of June, <s>four</s> five o&#39;clock</p>
<p style="text-indent:1cm;line-height:150%">Reception to follow at the <span style="background:#ffff00">Old Mill</span>.</p>'
page table '<table border="1" cellpadding="4"><tr><th colspan="2">Menu</th><th>Table</th></tr>
<tr><td rowspan="2">Starter</td><td>Soup</td><td>1</td></tr><tr><td>Salad</td><td>2</td></tr>
<tr><td>Main</td><td><table border="1"><tr><td>Fish</td><td>Beef</td></tr></table></td><td>3</td></tr></table>
<p>After the table.</p><table><tr><td>no</td><td>borders</td></tr></table>'
page tabs '<pre style="font-family:DejaVu Sans Mono">Name&#9;Table&#9;Seat
Zoë Brontë&#9;12&#9;3
Łukasz Żółw&#9;7&#9;10</pre><ul><li>first</li><li>second<ul><li>inner</li></ul></li></ul><ol><li>one</li><li>two</li></ol>'
page picture "<p>Before <img src=\"data:image/png;base64,$picture\" width=\"48\" height=\"32\"/> after.</p>
<p><img src=\"data:image/png;base64,$picture\"/></p>"
page scripts '<p>Ελληνικά – Русский – עברית – العربية – 日本語 – 한국어 – ไทย – € ™ “quotes” ‘single’ … —</p>
<p dir="rtl">שלום עולם</p><p>Math: ∑ x² ≤ ∞, ½ ¼ ¾</p>'
page pages '<p>First page</p><p style="page-break-before:always">Second page</p>
<p style="page-break-before:always;font-size:28pt">Third page, large</p><h1>A heading</h1><h2>A smaller one</h2>'
# The merge placeholders typed as text, as another word processor keeps them.
page merge '<p style="font-family:DejaVu Serif;font-size:16pt;text-align:center">Dear &lt;Guest&#39;s Name Here&gt;,</p>
<p style="font-family:DejaVu Sans">You chose <i>&lt;Menu Selection&gt;</i>; you sit at &lt;Table#&gt;, seat <b>&lt;Seat#&gt;</b>.</p>'

soffice -env:UserInstallation=file://$work/profile --headless --convert-to 'rtf:Rich Text Format' --outdir "$work" "$work"/*.html >/dev/null
# A header and footer need the writer's own document: the letter again, as a text document with them.
cat > "$work/headed.fodt" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="14.8cm" fo:page-height="21cm"
  fo:margin-top="1cm" fo:margin-bottom="1cm" fo:margin-left="1.5cm" fo:margin-right="1.5cm"/><style:header-style/><style:footer-style/></style:page-layout></office:automatic-styles>
 <office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1">
  <style:header><text:p>The wedding of Anna and Ben</text:p></style:header>
  <style:footer><text:p>Page <text:page-number>1</text:page-number></text:p></style:footer></style:master-page></office:master-styles>
 <office:body><office:text><text:p>Dear guest,</text:p><text:p>Please answer by the first of May.</text:p></office:text></office:body>
</office:document>
XML
soffice -env:UserInstallation=file://$work/profile --headless --convert-to 'rtf:Rich Text Format' --outdir "$work" "$work/headed.fodt" >/dev/null

mkdir -p "$out"
rm -f "$out"/*.rtf
cp "$work"/*.rtf "$out"/
ls -l "$out"
