#!/usr/bin/env python3
"""Prints what a lesson page says first, for speech: its title, then its first paragraph cut
at the end of a sentence near the given number of characters; with --headings, its <h2>
headings one a line instead."""
import argparse
import html.parser


class PageText(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.title = ""
        self.paragraphs = []
        self.headings = []
        self._tag = None
        self._text = ""

    def handle_starttag(self, tag, attrs):
        if tag in ("title", "p", "h2"):
            self._tag, self._text = tag, ""

    def handle_endtag(self, tag):
        if tag != self._tag:
            return
        text = " ".join(self._text.split())
        if tag == "title":
            self.title = text
        elif tag == "p":
            self.paragraphs.append(text)
        else:
            self.headings.append(text)
        self._tag = None

    def handle_data(self, data):
        if self._tag:
            self._text += data


def first_sentences(text, limit):
    if len(text) <= limit:
        return text
    cut = max(text.rfind(mark, 0, limit) for mark in "。；！？")
    return text[: cut + 1] if cut > 0 else text[:limit]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--limit", type=int, default=90)
    parser.add_argument("--headings", action="store_true")
    args = parser.parse_args()
    page = PageText()
    with open(args.page, encoding="utf-8") as f:
        page.feed(f.read())
    if args.headings:
        print("\n".join(page.headings))
    else:
        first = page.paragraphs[0] if page.paragraphs else ""
        print(page.title + "。" + first_sentences(first, args.limit))


if __name__ == "__main__":
    main()
