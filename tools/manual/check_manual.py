#!/usr/bin/env python3
"""Checks a built manual: every link and anchor resolves inside the folder, every picture exists
and is a PNG, every page is reachable from index.html, and every page the program opens with F1
(listed in src/ui/help_manual.cpp) is there with a heading.

    check_manual.py HELP_DIR PROGRAM_PAGES_SOURCE
"""
import html.parser
import os
import re
import sys
from urllib.parse import unquote, urlsplit


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures, self.headings = set(), [], [], 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "name" in a:
            self.ids.add(a["name"])
        if tag == "a" and "href" in a:
            self.links.append(a["href"])
        if tag in ("img", "script") and "src" in a:
            self.pictures.append(a["src"])
        if tag == "link" and "href" in a:
            self.links.append(a["href"])
        if tag == "h1":
            self.headings += 1


def read_pages(folder):
    pages = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".html"):
            parser = Page()
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                parser.feed(f.read())
            pages[name] = parser
    return pages


def check(folder, program_source):
    problems = []
    pages = read_pages(folder)
    if "index.html" not in pages:
        return ["index.html is missing"]
    reachable, queue = {"index.html"}, ["index.html"]
    while queue:
        name = queue.pop()
        page = pages[name]
        if page.headings != 1:
            problems.append(f"{name}: {page.headings} top headings instead of one")
        for link in page.links:
            parts = urlsplit(link)
            if parts.scheme in ("http", "https", "mailto"):
                problems.append(f"{name}: link outside the manual: {link}")
                continue
            target = unquote(parts.path) or name
            root = os.path.realpath(folder)
            path = os.path.realpath(os.path.join(folder, target))
            if os.path.commonpath([root, path]) != root:
                problems.append(f"{name}: link leaves the manual: {link}")
            elif not os.path.isfile(path):
                problems.append(f"{name}: broken link {link}")
            elif target in pages:
                if parts.fragment and parts.fragment not in pages[target].ids:
                    problems.append(f"{name}: no anchor #{parts.fragment} in {target}")
                if target not in reachable:
                    reachable.add(target)
                    queue.append(target)
        for picture in page.pictures:
            path = os.path.join(folder, unquote(picture))
            if not os.path.isfile(path):
                problems.append(f"{name}: missing picture {picture}")
                continue
            with open(path, "rb") as f:
                if f.read(8) != b"\x89PNG\r\n\x1a\n":
                    problems.append(f"{name}: {picture} is not a PNG picture")
    for name in sorted(set(pages) - reachable):
        problems.append(f"{name}: no link leads to it from index.html")
    with open(program_source, encoding="utf-8") as f:
        opened = set(re.findall(r'"([a-z0-9-]+\.html)"', f.read()))
    if len(opened) < 10:
        problems.append(f"{program_source}: only {len(opened)} pages found")
    for name in sorted(opened):
        if name not in pages:
            problems.append(f"the program opens {name}, which the manual lacks")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    found = check(sys.argv[1], sys.argv[2])
    for problem in found:
        print(problem, file=sys.stderr)
    sys.exit(1 if found else 0)
