#!/usr/bin/env node
// Reference readings for tools/measure_readings.py from two independent
// converters: each hanzi of a UTF-8 text, one line per hanzi:
//   hanzi <TAB> pinyin-pro <TAB> pinyin-pro with 一/不 as spoken <TAB> @napi-rs/pinyin
// in toned pinyin with digits (pinyin-pro writes the neutral tone as 0,
// @napi-rs/pinyin leaves it bare). Not part of the build: it needs
// pinyin-pro and @napi-rs/pinyin from npm (NODE_PATH=folder/node_modules).
// Usage: pinyin_reference.cjs TEXT OUT
const fs = require('fs');
const { pinyin } = require('pinyin-pro');
const napi = require('@napi-rs/pinyin');

const WITH_TONE_NUM_END = 3;  // @napi-rs/pinyin's style: the tone digit after the syllable

const [text, out] = process.argv.slice(2);
const rows = [];
for (const line of fs.readFileSync(text, 'utf8').split('\n')) {
  if (!/\p{Script=Han}/u.test(line)) continue;
  const options = { type: 'all', toneType: 'num', v: true };
  const citation = pinyin(line, { ...options, toneSandhi: false });
  const spoken = pinyin(line, { ...options, toneSandhi: true });
  // @napi-rs/pinyin merges what is not hanzi into one item: give it the runs of hanzi alone.
  const second = [];
  for (const run of line.match(/\p{Script=Han}+/gu)) {
    const readings = napi.pinyin(run, { style: WITH_TONE_NUM_END, segment: true, segmenter: 'phrase' });
    second.push(...(readings.length === [...run].length ? readings : [...run].map(() => '')));
  }
  let k = 0;
  citation.forEach((c, i) => {
    if (!/\p{Script=Han}/u.test(c.origin)) return;
    rows.push(`${c.origin}\t${c.pinyin}\t${spoken[i].pinyin}\t${second[k++]}`);
  });
}
fs.writeFileSync(out, rows.join('\n') + '\n');
