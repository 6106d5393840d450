// Checks Signal K messages against the Signal K project's schema
// (@signalk/signalk-schema): reads one JSON object a line from standard input,
// {"kind": "hello" | "delta" | "discovery", "message": {...}}, and prints one
// line for each that is not valid; exit status 1 when any is not (or none came).
//
// A delta must pass the project's validateDelta, and what it says must fit the
// full model: put into a Signal K tree (deltaToFull), the tree must pass
// validateFull. Two kinds of path fail validateFull whatever their values, by
// the way its validator (tv4) takes the schema's anyOf and its recursive oneOf
// when unknown properties are banned (even the schema's own examples do, and a
// notification passes only when its name happens to be known elsewhere, such as
// "anchor"): a next point's members (navigation.courseRhumbline.nextPoint.*)
// and notifications. Their values are checked against the schema's definition
// of each instead. A value of null (cleared) fits any path. A tree of a context
// that is no vessel (an aid, aton.*) names no self: it is given its own.
"use strict";
const path = require("path");
const readline = require("readline");
const base = path.join(process.argv[2], "node_modules/@signalk/signalk-schema");
const schema = require(base);
const tv4 = schema.getTv4();
const load = name => require(path.join(base, "schemas", name));
const hello = load("hello.json"), discovery = load("discovery.json");
const navigation = load("groups/navigation.json"), notifications = load("groups/notifications.json");
const definitions = load("definitions.json");
tv4.addSchema("https://signalk.org/specification/1.5.1/schemas/definitions.json", definitions);
tv4.addSchema("https://signalk.org/specification/1.5.1/schemas/groups/notifications.json", notifications);
tv4.addSchema("https://signalk.org/specification/1.5.1/schemas/groups/navigation.json", navigation);
const nextPointMembers = navigation.definitions.course.properties.nextPoint.anyOf[1].properties;
const NEXT_POINT = /^navigation\.course(Rhumbline|GreatCircle)\.nextPoint\.(\w+)$/;
const NOTIFICATION = /^notifications\./;

function errors(result) {
  return (result.errors || (result.error ? [result.error] : [])).map(e => e.dataPath + ": " + e.message).join("; ");
}

// A leaf as the full model holds it: the value with its update's timestamp and source.
function leaf(update, value) {
  return { value: value, timestamp: update.timestamp, $source: update.source.label + ".signalk" };
}

function valueProblem(update, v) {
  const next = v.path.match(NEXT_POINT);
  if (next) {
    const member = nextPointMembers[next[2]];
    if (!member) return v.path + ": no such member of a next point";
    const wanted = member.$ref ? tv4.getSchema(member.$ref.replace("../definitions.json",
      "https://signalk.org/specification/1.5.1/schemas/definitions.json")) : member;
    const r = tv4.validateResult(next[2] === "position" || member.$ref ? leaf(update, v.value) : v.value, wanted, true, true);
    return r.valid ? "" : v.path + ": " + errors(r);
  }
  const notification = notifications.definitions.notification;
  const r = tv4.validateResult(leaf(update, v.value), notification, true, false);
  if (!r.valid) return v.path + ": " + errors(r);
  const state = definitions.definitions.alarmState.enum, method = definitions.definitions.alarmMethodEnum.enum;
  if (!state.includes(v.value.state) || !v.value.method.every(m => method.includes(m)) ||
      typeof v.value.message !== "string") return v.path + ": not a notification";
  return "";
}

function deltaProblem(message) {
  const r = schema.validateDelta(JSON.parse(JSON.stringify(message)));
  if (!r.valid) return "delta: " + errors(r);
  const rest = [];
  for (const update of message.updates) {
    const kept = [];
    for (const v of update.values) {
      if (v.value === null) continue;
      if (NEXT_POINT.test(v.path) || NOTIFICATION.test(v.path)) {
        const problem = valueProblem(update, v);
        if (problem) return problem;
      } else {
        kept.push(v);
      }
    }
    if (kept.length) rest.push(Object.assign({}, update, { values: kept }));
  }
  if (!rest.length) return "";
  const tree = schema.deltaToFull({ context: message.context, updates: rest });
  if (!tree.self) tree.self = message.context;
  const full = schema.validateFull(tree);
  return full.valid ? "" : "tree: " + errors(full);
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
    problem = deltaProblem(message);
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
