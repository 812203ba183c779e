#!/usr/bin/env python3
"""unity_own_units.py FILE...: of the sources of one target, prints (one a line) those that must
keep a translation unit of their own in a unity build: each declares a file-local name (in an
unnamed namespace, or `static` at namespace scope) that another of the given files declares too,
so the two cannot share a batch. Both files of a pair are printed, whatever the batches are today,
so adding or moving a file never makes two of them meet. A rough reading of C++ (declarations that
start a line at the namespace's own depth): it may name a file too many, which costs only time."""
import re
import sys
from collections import defaultdict

TYPE = re.compile(r'^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)')
ALIAS = re.compile(r'^using\s+(\w+)\s*=')
# A function or a variable: the last name before "(", "=", "[", "{" or ";" on a declaration line.
ENTITY = re.compile(r'^(?!return\b|if\b|for\b|while\b|switch\b|case\b|default\b|using\b|namespace\b|typedef\b)'
                    r'[\w:<>,\*&\s\[\]]*?[\s\*&>](~?\w+)\s*(?:\(|=|\[|\{|;)')
STATIC = re.compile(r'^static\s')
STRING = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')


def local_names(path):
    names = set()
    depth = 0
    anon = []            # depths at which an unnamed namespace opened
    named = [0]          # depths that are namespace scope (the file's top is one)
    in_comment = False
    try:
        lines = open(path, encoding='utf-8', errors='replace').read().split('\n')
    except OSError:
        return names
    for raw in lines:
        line = raw
        if in_comment:
            end = line.find('*/')
            if end < 0:
                continue
            line = line[end + 2:]
            in_comment = False
        line = STRING.sub('""', line)
        line = re.sub(r'/\*.*?\*/', '', line)
        if '/*' in line:
            line, in_comment = line[:line.index('/*')], True
        line = line.split('//')[0]
        code = line.strip()
        if code.startswith('#'):
            continue
        one_line = re.match(r'^namespace\s*\{(.*)\}\s*(?:;\s*)?$', code)
        if one_line and depth in named:  # namespace { int kX = 1; }
            for part in one_line.group(1).split(';'):
                m = TYPE.match(part.strip()) or ALIAS.match(part.strip()) or ENTITY.match(part.strip() + ';')
                if m:
                    names.add(m.group(1))
            continue
        at_scope = depth in named and code and raw[:1] not in ' \t'
        if at_scope:
            inside_anon = bool(anon) and depth == anon[-1] + 1
            m = TYPE.match(code) or ALIAS.match(code)
            if not m and (inside_anon or STATIC.match(code)):
                m = ENTITY.match(code)
            if m and (inside_anon or STATIC.match(code)):
                names.add(m.group(1))
        for ch in line:
            if ch == '{':
                if re.match(r'^\s*namespace\s*\{', line) and depth in named:
                    anon.append(depth)
                    named.append(depth + 1)
                elif re.match(r'^\s*(?:inline\s+)?namespace\s+[\w:]+\s*\{', line) and depth in named:
                    named.append(depth + 1)
                depth += 1
            elif ch == '}':
                depth -= 1
                if named and named[-1] == depth + 1 and depth + 1 != 0:
                    named.pop()
                    if anon and anon[-1] == depth:
                        anon.pop()
    return names


def main(files):
    owners = defaultdict(set)
    for f in files:
        for n in local_names(f):
            owners[n].add(f)
    own = sorted({f for fs in owners.values() if len(fs) > 1 for f in fs})
    print('\n'.join(own))


if __name__ == '__main__':
    main(sys.argv[1:])
