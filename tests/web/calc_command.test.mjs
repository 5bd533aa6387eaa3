// `norvek calc` of the web build, run by Node, against the native program:
// for each command line and starting file the same standard output, the
// same standard error, the same exit status and the same file left behind,
// byte for byte. The JSON carries every computed single in its shortest
// text, so equal output means equal bits.
//
//   NORVEK=build/default/src/app/norvek NORVEK_CALC_JS=build/web/norvek-calc.js node --test
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { setting } from './support.mjs';

const native = setting('NORVEK');
const calcJs = setting('NORVEK_CALC_JS');

// One run in a fresh folder that holds `file` as norvek1.dat when given.
function run(command, args, file) {
  const dir = mkdtempSync(join(tmpdir(), 'norvek-calc-'));
  try {
    if (file !== undefined) writeFileSync(join(dir, 'norvek1.dat'), file, 'latin1');
    const result = spawnSync(command[0], [...command.slice(1), ...args], { cwd: dir });
    const saved = join(dir, 'norvek1.dat');
    return {
      status: result.status,
      stdout: result.stdout.toString('utf8'),
      stderr: result.stderr.toString('utf8'),
      file: existsSync(saved) ? readFileSync(saved).toString('latin1') : null,
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function assertSameAsNative(args, file) {
  const expected = run([native], args, file);
  const actual = run(['node', calcJs], args, file);
  assert.deepEqual(actual, expected, `norvek ${args.join(' ')}`);
  return expected;
}

describe('norvek calc under Node equals the native program', () => {
  const cases = [
    { what: 'the worked example', args: ['calc'] },
    { what: 'the worked example as JSON', args: ['calc', '--json'] },
    { what: 'entries in order, saved', args: ['calc', '--json', '--fv', '550', '--att=30', '--save'] },
    { what: 'entry texts as typed', args: ['calc', '--json', '--fv', '1 500', '--ip', '&H3', '--bw', '2E0!'] },
    { what: 'N derives fv', args: ['calc', '--json', '--n', '41000'] },
    { what: 'a division by zero', args: ['calc', '--fr', '0'] },
    { what: 'a division by zero as JSON', args: ['calc', '--json', '--fr', '0', '--save'] },
    { what: 'an overflow', args: ['calc', '--json', '--kv', '1E38', '--ip', '1E38'] },
    { what: 'the damping guard', args: ['calc', '--json', '--ph', '89'] },
    { what: 'a text the entry refuses', args: ['calc', '--fv', '12x'] },
    { what: 'an unknown option as JSON', args: ['calc', '--json', '--bogus'] },
    { what: 'the help of calc', args: ['calc', '--help'] },
    { what: 'the version', args: ['--version'] },
    { what: 'a file of its own', args: ['calc', '--json'], file: '600,10,30,2.5,2,60000,20,50,2,200\r\n' },
    { what: 'a file that is not one', args: ['calc', '--json', '--save'], file: 'no numbers here\r\n' },
    { what: 'a file cut short', args: ['calc', '--json'], file: '500,12.5,20' },
    { what: 'a value beyond a single', args: ['calc', '--json'], file: '1E39,12.5,20,3,1,40000,11.8,45,1,100\r\n' },
  ];
  for (const c of cases) {
    test(c.what, () => {
      assertSameAsNative(c.args, c.file);
    });
  }

  // Texts within half an extended unit of a midpoint between two doubles or
  // two singles: read in extended precision first, they tie there and go to
  // the even neighbour; read once in a wider type they would not.
  const windowTexts = [
    ['--fr', '1249.574372830507059006777126755648488039'],
    ['--fv', '1249.574372830507059034532701957687095273'],
    ['--fr', '0.3000000000000000245367802711466277253843e-4'],
    ['--fr', '2.225073858507201136027254422817454330416e-308'],
    ['--fv', '1.797693134862315807912926429024534153098e308'],
    ['--kv', '1.000000059604644830901776231257827021182'],
    ['--ph', '11.80000066757202104028579014993738383055'],
    ['--ip', '1.000000059604644886440032516827791653213'],
  ];
  for (const [option, text] of windowTexts) {
    test(`the window text ${option} ${text}`, () => {
      assertSameAsNative(['calc', '--json', option, text]);
    });
  }
  test('the window text stores the even double', () => {
    const result = run(['node', calcJs], ['calc', '--json', '--fr', windowTexts[0][1]]);
    assert.equal(JSON.parse(result.stdout).parameters.fr, 1249.574372830507);
  });

  // The synthesis over a spread of inputs: each step of the software
  // extended type against the FPU's, through to the stored singles.
  test('the synthesis over a grid of inputs', () => {
    const grid = [];
    for (const fv of ['433.92', '900', '2450.5']) {
      for (const fr of ['12.5', '200', '1000']) {
        for (const ph of ['30', '45', '62.5']) {
          for (const bw of ['0.5', '1', '7.3']) grid.push({ fv, fr, ph, bw });
        }
      }
    }
    let computed = 0;
    for (const [i, p] of grid.entries()) {
      const args = ['calc', '--json', '--fr', p.fr, '--fv', p.fv, '--ph', p.ph, '--bw', p.bw,
                    '--kv', String(5 + (i % 7) * 3.3), '--ip', String(0.5 + (i % 5)),
                    '--att', String(10 + (i % 4) * 7)];
      const result = assertSameAsNative(args);
      if (result.status === 0 && JSON.parse(result.stdout).guardPassed) computed += 1;
    }
    assert.ok(computed > grid.length / 2, `only ${computed} of ${grid.length} passed the guard`);
  });

  test('a command line for the screen is refused', () => {
    const result = run(['node', calcJs], ['--display=headless']);
    assert.equal(result.status, 2);
    assert.match(result.stderr, /only calculates/);
  });
});
