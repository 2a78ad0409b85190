# The listing of bench/listing.fr3 written with ReportLab's canvas, for
# bench/listing_vs_reportlab.sh: the same rows (computed from the row number), the same A4 page
# with 10 mm margins, header, 52 rows a page, page footer with the page's total and a summary
# with the count and the grand total, in Liberation Sans embedded as our engine embeds it.
# Usage: /usr/bin/python3 bench/listing_reportlab.py OUT.pdf [ROWS]   (Debian's python3-reportlab)
import sys

from reportlab.lib.pagesizes import A4
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONT_DIR = "/usr/share/fonts/truetype/liberation2/"
PX = 0.75  # report files measure in pixels of 96 dpi
MM = 72 / 25.4
GAP_X, GAP_Y = 2 * PX, 1 * PX  # a memo's text keeps this far from its frame
ASCENT = 0.905  # Liberation Sans, of the font size

PAGE_W, PAGE_H = A4
MARGIN = 10 * MM
WIDTH = 718.1107 * PX
HEADER_H, ROW_H, FOOTER_H, SUMMARY_H = 30 * PX, 18.89765 * PX, 26 * PX, 26 * PX
BODY_SIZE, HEADER_SIZE = 13 * PX, 16 * PX
# The columns: left edge and width, in points, and whether the text keeps to the right.
COLUMNS = [(0, 80, True), (100, 218.1107, False), (318.1107, 200, True), (518.1107, 200, True)]
COLUMNS = [(x * PX, w * PX, right) for x, w, right in COLUMNS]


def row_values(n):
    """The row's number, item and amount, as the report's script computes them."""
    return n, "Item %d" % ((n * 7) % 1000), ((n * 7919) % 100000) / 100


def money(value):
    return "{:,.2f}".format(value)


def text_in(c, font, size, left, top, width, text, right=False):
    """Draws text into a memo whose top-left corner is (left, top), top measured downwards."""
    c.setFont(font, size)
    baseline = PAGE_H - (top + GAP_Y + ASCENT * size)
    if right:
        c.drawRightString(MARGIN + left + width - GAP_X, baseline, text)
    else:
        c.drawString(MARGIN + left + GAP_X, baseline, text)


def line_at(c, top):
    y = PAGE_H - top
    c.line(MARGIN, y, MARGIN + WIDTH, y)


def pages_of(rows):
    """Row numbers of each page, and whether the summary fits below the last page's rows."""
    body_top, footer_top = MARGIN + HEADER_H, PAGE_H - MARGIN - FOOTER_H
    per_page = int((footer_top - body_top + 1e-6) // ROW_H)
    pages = [list(range(first, min(first + per_page, rows + 1)))
             for first in range(1, rows + 1, per_page)] or [[]]
    summary_fits = body_top + len(pages[-1]) * ROW_H + SUMMARY_H <= footer_top + 1e-6
    if not summary_fits:
        pages.append([])
    return pages


def draw_header(c, page, total_pages):
    top = MARGIN + 4 * PX
    text_in(c, "Bold", HEADER_SIZE, 0, top, 400 * PX, "Listing of amounts")
    text_in(c, "Bold", HEADER_SIZE, 400 * PX, top, 318.1107 * PX,
            "page %d of %d" % (page, total_pages), right=True)
    line_at(c, top + 22 * PX)


def draw_footer(c, page_total):
    top = PAGE_H - MARGIN - FOOTER_H + 4 * PX
    line_at(c, top)
    text_in(c, "Regular", BODY_SIZE, 0, top, WIDTH, "Page total " + money(page_total), right=True)


def draw_summary(c, top, count, grand_total):
    top += 4 * PX
    line_at(c, top)
    text_in(c, "Bold", BODY_SIZE, 0, top, 318.1107 * PX, "%d rows" % count)
    text_in(c, "Bold", BODY_SIZE, 318.1107 * PX, top, 400 * PX,
            "Grand total " + money(grand_total), right=True)


def main():
    out = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    pdfmetrics.registerFont(TTFont("Regular", FONT_DIR + "LiberationSans-Regular.ttf"))
    pdfmetrics.registerFont(TTFont("Bold", FONT_DIR + "LiberationSans-Bold.ttf"))
    c = canvas.Canvas(out, pagesize=A4, pageCompression=1)
    pages = pages_of(rows)
    running = 0.0
    for index, numbers in enumerate(pages, start=1):
        draw_header(c, index, len(pages))
        top = MARGIN + HEADER_H
        page_total = 0.0
        for n in numbers:
            number, item, amount = row_values(n)
            running += amount
            page_total += amount
            cells = (str(number), item, money(amount), money(running))
            for (left, width, right), text in zip(COLUMNS, cells):
                text_in(c, "Regular", BODY_SIZE, left, top, width, text, right)
            top += ROW_H
        if index == len(pages):
            draw_summary(c, top, rows, running)
        draw_footer(c, page_total)
        c.showPage()
    c.save()


if __name__ == "__main__":
    main()
