// Checks Signal K messages against the Signal K project's schema
// (@signalk/signalk-schema): reads one JSON object a line from standard input,
// {"kind": "hello" | "delta" | "discovery", "message": {...}}, and prints one
// line for each that is not valid; exit status 1 when any is not.
// A delta must be a valid delta, and what it says, put into a full Signal K
// tree, a valid tree (each value of the type and shape its path calls for);
// a delta that clears a value (null) is checked as a delta only.
"use strict";
const path = require("path");
const readline = require("readline");
const schemaDir = process.argv[2];
const schema = require(path.join(schemaDir, "node_modules/@signalk/signalk-schema"));
const tv4 = schema.getTv4();
const hello = require(path.join(schemaDir, "node_modules/@signalk/signalk-schema/schemas/hello.json"));
const discovery = require(path.join(schemaDir, "node_modules/@signalk/signalk-schema/schemas/discovery.json"));

function errors(result) {
  return (result.errors || (result.error ? [result.error] : [])).map(e => e.dataPath + ": " + e.message).join("; ");
}

let bad = 0, seen = 0;
const lines = readline.createInterface({ input: process.stdin });
lines.on("line", line => {
  if (!line.trim()) return;
  const { kind, message } = JSON.parse(line);
  seen++;
  let problem = "";
  if (kind === "hello") {
    const r = tv4.validateResult(message, hello, true, true);
    if (!r.valid) problem = errors(r);
  } else if (kind === "discovery") {
    const r = tv4.validateResult(message, discovery, true, true);
    if (!r.valid) problem = errors(r);
  } else if (kind === "delta") {
    const r = schema.validateDelta(JSON.parse(JSON.stringify(message)));
    if (!r.valid) problem = "delta: " + errors(r);
    const clears = message.updates.some(u => u.values.some(v => v.value === null));
    if (!problem && !clears) {
      const tree = schema.deltaToFull(JSON.parse(JSON.stringify(message)));
      const full = schema.validateFull(tree);
      if (!full.valid) problem = "tree: " + errors(full);
    }
  } else {
    problem = "unknown kind " + kind;
  }
  if (problem) {
    bad++;
    console.log(kind + " " + JSON.stringify(message).slice(0, 300) + " -> " + problem);
  }
});
lines.on("close", () => {
  console.log(seen + " checked, " + bad + " not valid");
  process.exit(bad || !seen ? 1 : 0);
});
