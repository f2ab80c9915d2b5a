#!/usr/bin/env node
// Reference readings for tools/measure_readings.py: each hanzi of a UTF-8
// text with the reading pinyin-pro gives it in its sentence, one
// "hanzi<TAB>pinyin" per line. Not part of the build: it needs pinyin-pro
// from npm (NODE_PATH=folder/node_modules). Usage: pinyin_reference.cjs TEXT OUT
const fs = require('fs');
const { pinyin } = require('pinyin-pro');

const [text, out] = process.argv.slice(2);
const rows = [];
for (const line of fs.readFileSync(text, 'utf8').split('\n')) {
  if (!/\p{Script=Han}/u.test(line)) continue;
  // Tone sandhi (一, 不) is off: the dictionary has one reading per character.
  for (const c of pinyin(line, { type: 'all', toneType: 'num', toneSandhi: false, v: true })) {
    if (c.isZh) rows.push(`${c.origin}\t${c.pinyin}`);
  }
}
fs.writeFileSync(out, rows.join('\n') + '\n');
