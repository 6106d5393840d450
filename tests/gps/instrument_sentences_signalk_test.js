#!/usr/bin/env node
// The instruments' sentences as orika reads them against the Signal K project's
// own NMEA 0183 parser (@signalk/nmea0183-signalk), an independent parser: every
// such sentence of the real captures and of the hand-made file with every form
// of their fields.
//
//   node instrument_sentences_signalk_test.js PARSER_DIR READER FILE...
//
// PARSER_DIR holds node_modules with the parser (the test's set-up installs it
// there), READER is the test program that prints orika's reading of each line.
// The values of Signal K's delta (SI units: m/s, radians, kelvin), in orika's
// units, must equal orika's; where the two disagree on purpose, DISAGREEMENTS
// says why, and each of them must occur. Signal K has no parser for GSA.
'use strict'
const childProcess = require('child_process')
const fs = require('fs')
const os = require('os')
const path = require('path')

const [parserDir, reader, ...files] = process.argv.slice(2)
const Parser = require(path.join(path.resolve(parserDir), 'node_modules', '@signalk', 'nmea0183-signalk'))

const TYPES = 'GGA|GSA|VTG|HDT|HDG|HDM|DBT|DPT|MWV|VHW|MTW|ZDA'
// As the receive path hands a line over: ended by a CR or an LF, from its last "$",
// printable, at most 127 characters.
const LINE = new RegExp(`^\\$[A-Z]{2}(${TYPES}),[\\x20-\\x7e]*$`)
const KT_PER_MS = 3600 / 1852
const DEG_PER_RAD = 180 / Math.PI
const QUALITY = ['no GPS', 'GNSS Fix', 'DGNSS fix', 'Precise GNSS', 'RTK fixed integer', 'RTK float',
  'Estimated (DR) mode', 'Manual input', 'Simulator mode']

const degrees = (rad) => ((rad * DEG_PER_RAD) % 360 + 360) % 360
// Signal K's paths that are orika's quantities, in orika's units; the others
// (position, altitude, derived depths below the surface or keel) are not compared.
const PATHS = {
  'navigation.gnss.methodQuality': ['fix_quality', (v) => QUALITY.indexOf(v)],
  'navigation.gnss.satellites': ['satellites_used', (v) => v],
  'navigation.gnss.horizontalDilution': ['hdop', (v) => v],
  'navigation.courseOverGroundTrue': ['cog_true_deg', degrees],
  'navigation.courseOverGroundMagnetic': ['cog_magnetic_deg', degrees],
  'navigation.speedOverGround': ['sog_kt', (v) => v * KT_PER_MS],
  'navigation.headingTrue': ['heading_true_deg', degrees],
  'navigation.headingMagnetic': ['heading_magnetic_deg', degrees],
  'navigation.magneticDeviation': ['magnetic_deviation_deg', (v) => v * DEG_PER_RAD],
  'navigation.magneticVariation': ['magnetic_variation_deg', (v) => v * DEG_PER_RAD],
  'environment.depth.belowTransducer': ['depth_below_transducer_m', (v) => v],
  'environment.depth.surfaceToTransducer': ['transducer_offset_m', (v) => v],
  'environment.depth.transducerToKeel': ['transducer_offset_m', (v) => -v],
  'environment.wind.angleApparent': ['apparent_wind_angle_deg', degrees],
  'environment.wind.speedApparent': ['apparent_wind_speed_kt', (v) => v * KT_PER_MS],
  'environment.wind.angleTrueWater': ['true_wind_angle_deg', degrees],
  'environment.wind.speedTrue': ['true_wind_speed_kt', (v) => v * KT_PER_MS],
  'navigation.speedThroughWater': ['water_speed_kt', (v) => v * KT_PER_MS],
  'environment.water.temperature': ['water_temperature_c', (v) => v - 273.15],
  'navigation.datetime': ['utc_ms', (v) => Date.parse(v)],
}

function reading (parser, line) {
  let delta
  try {
    delta = parser.parse(line)
  } catch (e) {
    return null // refused: a wrong checksum, or none
  }
  const values = {}
  for (const update of (delta && delta.updates) || []) {
    for (const { path: p, value } of update.values) {
      if (!(p in PATHS) || value === null || value === undefined || Number.isNaN(value)) continue
      const [q, convert] = PATHS[p]
      values[q] = convert(value)
    }
  }
  return values
}

const fieldText = (line, n) => line.split('*')[0].split(',')[n] || ''
// The step of the last digit of a number as written ("3.57": 0.01).
const lastStep = (text) => Math.pow(10, -(text.includes('.') ? text.length - text.indexOf('.') - 1 : 0))
const type = (line) => line.slice(3, 6)

// The numbers with a unit letter after them: [field, letter].
const UNIT_LETTERS = {
  VTG: [[1, 'T'], [3, 'M'], [5, 'N'], [7, 'K']], HDT: [[1, 'T']], HDM: [[1, 'M']],
  DBT: [[1, 'f'], [3, 'M'], [5, 'F']], MTW: [[1, 'C']],
}

// Each disagreement: [what, why, does it explain this difference (line, quantity, orika, signalk)?].
const DISAGREEMENTS = [
  ['GSA', 'Signal K has no parser for GSA',
    (line, q, ours, theirs) => type(line) === 'GSA' && theirs === undefined],
  ['a sentence without a checksum',
    'Signal K refuses every sentence without a checksum; orika takes one that has every field of its layout',
    (line, q, ours, theirs) => !line.includes('*') && theirs === undefined],
  ['GGA with most fields empty',
    'Signal K reads nothing of a GGA with more than four empty fields (no position); orika reads the quality, satellites and HDOP there are',
    (line, q, ours, theirs) => type(line) === 'GGA' && theirs === undefined &&
      line.split('*')[0].split(',').slice(1).filter((f) => f.trim() === '').length > 4],
  ['a zero transducer offset',
    'Signal K leaves out a DPT offset of 0; orika keeps it (below the transducer)',
    (line, q, ours, theirs) => q === 'transducer_offset_m' && ours === 0 && theirs === undefined],
  ['HDG\'s true heading',
    'Signal K adds the variation into a true heading; orika keeps HDG\'s magnetic heading and the variation as the sentence gives them',
    (line, q, ours, theirs) => type(line) === 'HDG' && q === 'heading_true_deg' && ours === undefined],
  ['VHW\'s headings',
    'orika reads only the speed through the water of VHW (the headings come from HDT, HDG and HDM)',
    (line, q, ours, theirs) => type(line) === 'VHW' && q.startsWith('heading') && ours === undefined],
  ['a number whose unit letter is another unit\'s',
    'orika takes a number only with its own unit letter (or none); Signal K reads the number whatever the letter',
    (line, q, ours, theirs) => ours === undefined && (UNIT_LETTERS[type(line)] || []).some(([n, unit]) =>
      fieldText(line, n) !== '' && fieldText(line, n + 1) !== '' && fieldText(line, n + 1) !== unit)],
  ['MWV in statute miles an hour, or of another unit',
    'Signal K reads any unit but K and N as m/s; orika converts S (statute mph) and knows no other',
    (line, q, ours, theirs) => type(line) === 'MWV' && q.endsWith('speed_kt') && !['N', 'K', 'M'].includes(fieldText(line, 4))],
  ['MWV without its reference',
    'Signal K takes any reference but R as true wind; orika takes R or T only',
    (line, q, ours, theirs) => type(line) === 'MWV' && ours === undefined && fieldText(line, 2) !== 'R' && fieldText(line, 2) !== 'T'],
  ['a depth with a minus sign',
    'a depth below the transducer is never negative, so orika reads no sign there; Signal K reads any number',
    (line, q, ours, theirs) => q === 'depth_below_transducer_m' && fieldText(line, 1).startsWith('-')],
  ['VTG\'s speed in both units',
    'Signal K takes the km/h field, orika the knots field; the two differ by no more than a step of the last digit of each',
    (line, q, ours, theirs) => type(line) === 'VTG' && q === 'sog_kt' && ours !== undefined && theirs !== undefined &&
      Math.abs(ours - theirs) <= lastStep(fieldText(line, 5)) + lastStep(fieldText(line, 7)) / 1.852 + 1e-6],
  ['an empty field',
    'Signal K gives 0 for some empty fields (VTG\'s and MWV\'s speeds, GGA\'s satellites and HDOP); orika leaves them unknown',
    (line, q, ours, theirs) => ours === undefined && theirs === 0],
  ['a depth in fathoms only, a speed through the water in km/h only',
    'Signal K reads DBT\'s metres and feet and VHW\'s knots only; orika falls back on fathoms and km/h',
    (line, q, ours, theirs) => ['DBT', 'VHW'].includes(type(line)) && theirs === undefined],
  ['VTG with mode N',
    'mode N says the data are not valid: orika takes none of them; Signal K takes them',
    (line, q, ours, theirs) => type(line) === 'VTG' && fieldText(line, 9) === 'N' && ours === undefined],
  ['a ZDA date that is none',
    'orika takes a ZDA date only when it is a real one with a four-digit year; Signal K makes one of anything',
    (line, q, ours, theirs) => q === 'utc_ms' && ours === undefined],
]

function close (a, b) {
  if (a === undefined || b === undefined) return a === b
  return Math.abs(a - b) <= 1e-5 * Math.abs(b) + 1e-5
}

function main () {
  const lines = []
  for (const file of files) {
    for (let text of fs.readFileSync(file, 'latin1').split(/[\r\n]/)) { // a CR, an LF or both end a sentence
      text = text.includes('$') ? text.slice(text.lastIndexOf('$')) : ''
      if (LINE.test(text) && text.length <= 127) lines.push(text)
    }
  }
  const tmp = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'orika-signalk-')), 'lines.nmea')
  fs.writeFileSync(tmp, lines.map((l) => l + '\n').join(''))
  const out = childProcess.execFileSync(reader, [tmp], { encoding: 'utf8', maxBuffer: 64 << 20 })
  fs.rmSync(path.dirname(tmp), { recursive: true })
  const oursAll = out.trim().split('\n').map((l) => JSON.parse(l))
  if (oursAll.length !== lines.length) throw new Error(`${oursAll.length} readings of ${lines.length} lines`)

  const unexplained = []
  const seen = new Set()
  let compared = 0
  lines.forEach((line, i) => {
    // A fresh parser each time: it keeps nothing from one sentence to the next then.
    const theirs = reading(new Parser(), line)
    const ours = oursAll[i].values
    if (theirs === null && !oursAll[i].refused && Object.keys(ours).length === 0) return
    if (theirs !== null) compared++
    const quantities = new Set([...Object.keys(ours), ...Object.keys(theirs || {})])
    for (const q of quantities) {
      const a = ours[q]
      const b = theirs === null ? undefined : theirs[q]
      if (close(a, b)) continue
      const why = DISAGREEMENTS.findIndex((d) => d[2](line, q, a, b))
      if (why < 0) unexplained.push(`${line}  ${q}: orika ${a}, Signal K ${b}`)
      else seen.add(why)
    }
  })
  console.log(`${lines.length} sentences, ${compared} read by Signal K and compared`)
  console.log('| disagreement | reason |\n|---|---|')
  for (const i of [...seen].sort((a, b) => a - b)) console.log(`| ${DISAGREEMENTS[i][0]} | ${DISAGREEMENTS[i][1]} |`)
  for (const u of unexplained) console.log(`UNEXPLAINED: ${u}`)
  const never = DISAGREEMENTS.filter((d, i) => !seen.has(i))
  for (const d of never) console.log(`NEVER MET: ${d[0]}`)
  process.exit(unexplained.length || never.length ? 1 : 0)
}

main()
