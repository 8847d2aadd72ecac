#!/usr/bin/env python3
"""The JSON Schemas of the level files (docs/schema/) say what the game's readers say.

Checks that each schema is a valid 2020-12 schema, that every shipped board, colouring plan,
recorded solution, chapter file and the catalogue validates, and that the readers' own tables of
files (tests/board/BoardFiles.json, tests/flow/ChapterFiles.json, which the C++ reader tests run
too) get the same answer from the schema: a file both accept, a file both refuse at the same
field (or at the field the table gives as schemaField), or a refusal the table marks as beyond a schema (malformed JSON, a field given twice, a
missing referenced file, ...), which the schema must then accept when the text parses at all, so
the mark stays true.

usage: SchemaTest.py SOURCE_DIR
"""
# SPDX-License-Identifier: MIT
import glob
import json
import os
import sys

try:
    from jsonschema import Draft202012Validator
except ImportError:
    sys.exit("SchemaTest: the jsonschema module is missing (scripts/install-deps.sh test installs "
             "python3-jsonschema)")

KINDS = ("board", "plan", "record", "chapter", "catalogue")


def load_validators(schema_dir):
    schemas = {}
    for kind in KINDS:
        with open(os.path.join(schema_dir, kind + ".schema.json"), encoding="utf-8") as f:
            schemas[kind] = json.load(f)
        Draft202012Validator.check_schema(schemas[kind])
    # The schemas refer to each other by $id; newer jsonschema resolves through a registry,
    # older (Debian 12's 4.10) through a resolver with a store.
    try:
        from referencing import Registry, Resource

        registry = Registry().with_resources(
            (s["$id"], Resource.from_contents(s)) for s in schemas.values())
        return {k: Draft202012Validator(s, registry=registry) for k, s in schemas.items()}
    except ImportError:
        from jsonschema import RefResolver

        store = {s["$id"]: s for s in schemas.values()}
        return {k: Draft202012Validator(s, resolver=RefResolver.from_schema(s, store=store))
                for k, s in schemas.items()}


def field_of(path):
    """A path as the readers write a field: gridNodes[3].Status."""
    text = ""
    for part in path:
        if isinstance(part, int):
            text += f"[{part}]"
        else:
            text += ("." if text else "") + part
    return text


def refused_fields(validator, document):
    """Every field an error of the schema names, with the unknown or missing member added."""
    fields = set()
    for error in validator.iter_errors(document):
        base = list(error.absolute_path)
        if error.validator == "additionalProperties" and isinstance(error.instance, dict):
            known = set(error.schema.get("properties", {}))
            fields.update(field_of(base + [k]) for k in error.instance if k not in known)
        elif error.validator == "required" and isinstance(error.instance, dict):
            fields.update(field_of(base + [k]) for k in error.validator_value if k not in error.instance)
        else:
            fields.add(field_of(base))
    return fields


def kind_of_asset(key):
    if key.startswith("chapters/"):
        return "catalogue" if key.endswith("catalogue.json") else "chapter"
    if key.endswith(".record.json"):
        return "record"
    if key.endswith(".plan.json"):
        return "plan"
    return "board"


def check(source_dir):
    problems = []
    validators = load_validators(os.path.join(source_dir, "docs", "schema"))

    assets = os.path.join(source_dir, "assets")
    shipped = sorted(glob.glob(os.path.join(assets, "boards", "**", "*.json"), recursive=True))
    shipped += sorted(glob.glob(os.path.join(assets, "chapters", "chapter*.json")))
    shipped.append(os.path.join(assets, "chapters", "catalogue.json"))
    kinds_seen = set()
    for path in shipped:
        key = os.path.relpath(path, assets).replace(os.sep, "/")
        kind = kind_of_asset(key)
        kinds_seen.add(kind)
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for error in validators[kind].iter_errors(document):
            problems.append(f"{key}: {field_of(error.absolute_path)}: {error.message}")
    if kinds_seen != set(KINDS):
        problems.append(f"the shipped files cover only {sorted(kinds_seen)}")

    for table in ("tests/board/BoardFiles.json", "tests/flow/ChapterFiles.json"):
        with open(os.path.join(source_dir, table), encoding="utf-8") as f:
            cases = json.load(f)
        for case in cases:
            where = f"{table}: {case['name']}"
            validator = validators[case["kind"]]
            try:
                document = json.loads(case["text"])
                parsed = True
            except ValueError:
                parsed = False
            if "field" not in case:  # a file the reader accepts
                if not parsed:
                    problems.append(f"{where}: the reader accepts it but it is not JSON")
                    continue
                for error in validator.iter_errors(document):
                    problems.append(f"{where}: the reader accepts it, the schema refuses "
                                    f"{field_of(error.absolute_path)}: {error.message}")
            elif "beyond" in case:
                # Refused by the reader for a reason no schema can state: the schema must let it
                # through, or the mark is out of date.
                if parsed and not validator.is_valid(document):
                    problems.append(f"{where}: marked beyond the schema ({case['beyond']}), but the "
                                    f"schema refuses {sorted(refused_fields(validator, document))}")
            elif not parsed:
                problems.append(f"{where}: the schema cannot judge a text that is not JSON; mark it beyond")
            else:
                fields = refused_fields(validator, document)
                # Where the schema meets the fault sooner (a list nested too deep is, to it, an
                # entry of the wrong type), the table names its field too.
                expected = case.get("schemaField", case["field"])
                if not fields:
                    problems.append(f"{where}: the reader refuses {case['field'] or 'the file'}, the schema accepts it")
                elif expected not in fields:
                    problems.append(f"{where}: the reader refuses {case['field'] or 'the file'}, the schema "
                                    f"{sorted(fields)}")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(sys.argv[1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
