// Renders the stand-in item icons as raw RGBA files for `zq8-make-resources write`: per item type
// one picture of the game-icons.net set (CC BY 3.0), a vertical gradient fill and a darker
// outline of the type's hue, shifted a little in hue and lightness from item to item.
//   node render_icons.mjs PLAN OUTPUT   (PLAN: the output of `zq8-make-resources plan`)
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { PNG } from 'pngjs';

const require = createRequire(import.meta.url);
const ICON_SET = require('@iconify-json/game-icons/icons.json');

// By item type 0..24: picture, hue in degrees, saturation.
const TYPE_LOOKS = [
  ['gladius', 205, 0.45], ['broadsword', 225, 0.5], ['spear-hook', 185, 0.45],
  ['battle-axe', 15, 0.5], ['wizard-staff', 275, 0.5], ['crossed-sabres', 165, 0.45],
  ['mailed-fist', 35, 0.45], ['hammer-nails', 25, 0.4], ['round-shield', 45, 0.6],
  ['diamond-ring', 305, 0.55], ['visored-helm', 250, 0.4], ['leather-boot', 20, 0.5],
  ['chest-armor', 215, 0.3], ['scroll-unfurled', 265, 0.55], ['health-potion', 350, 0.7],
  ['sliced-bread', 35, 0.7], ['hot-meal', 10, 0.65], ['carrot', 25, 0.85],
  ['mushroom', 5, 0.55], ['shiny-apple', 355, 0.75], ['sprout', 110, 0.6],
  ['plant-seed', 75, 0.55], ['wheat', 45, 0.75], ['metal-bar', 205, 0.2],
  ['double-fish', 195, 0.65],
];
const HUE_STEPS = [0, 12, -12, 24, -24];      // by item number, so neighbours differ
const LIGHTNESS_STEPS = [0, -0.06, 0.06];     // by item number / 5
const MARGIN = 1;                             // pixels kept free for the outline
const OUTLINE = 2;                            // outline width in pixels; half shows outside

function hsl(hue, saturation, lightness) {
  const h = ((hue % 360) + 360) % 360;
  return `hsl(${h.toFixed(1)},${(saturation * 100).toFixed(1)}%,${(lightness * 100).toFixed(1)}%)`;
}

// The SVG of one item: its type's picture as large as the shorter side allows, centred.
function itemSvg(category, number, width, height) {
  const [picture, baseHue, saturation] = TYPE_LOOKS[category];
  const hue = baseHue + HUE_STEPS[number % HUE_STEPS.length];
  const shift = LIGHTNESS_STEPS[Math.floor(number / HUE_STEPS.length) % LIGHTNESS_STEPS.length];
  const { body } = ICON_SET.icons[picture];
  const units = ICON_SET.width / (Math.min(width, height) - 2 * MARGIN);  // set units per pixel
  const viewWidth = width * units;
  const viewHeight = height * units;
  const left = (ICON_SET.width - viewWidth) / 2;
  const top = (ICON_SET.height - viewHeight) / 2;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="${left} ${top} ${viewWidth} ${viewHeight}">` +
    `<defs><linearGradient id="fill" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" ` +
    `y2="${ICON_SET.height}"><stop offset="0" stop-color="${hsl(hue, saturation, 0.7 + shift)}"/>` +
    `<stop offset="1" stop-color="${hsl(hue, saturation, 0.42 + shift)}"/></linearGradient></defs>` +
    `<g stroke="${hsl(hue, saturation, 0.2)}" stroke-width="${OUTLINE * units}" ` +
    `stroke-linejoin="round" paint-order="stroke">${body.replaceAll('currentColor', 'url(#fill)')}` +
    `</g></svg>`;
}

function renderRgba(svg, width, height) {
  const png = execFileSync('rsvg-convert', ['-w', String(width), '-h', String(height)], {
    input: svg,
  });
  const picture = PNG.sync.read(png);
  if (picture.width !== width || picture.height !== height) throw new Error('rsvg-convert size');
  return picture.data;
}

const [planPath, output] = process.argv.slice(2);
for (const line of readFileSync(planPath, 'utf8').trim().split('\n')) {
  const [id, category, number, width, height] = line.split(' ').map(Number);
  const rgba = category < TYPE_LOOKS.length
    ? renderRgba(itemSvg(category, number, width, height), width, height)
    : Buffer.alloc(4 * width * height);  // the empty item: fully transparent
  writeFileSync(`${output}/item${id}.rgba`, rgba);
}
