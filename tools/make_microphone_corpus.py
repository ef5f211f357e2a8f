#!/usr/bin/python3
"""Makes the microphone's test corpus: notes sung and played into a microphone,
as sound files with the list of their onsets.

The notes are the five staff lines of each of the seven clefs (35 notes from
SOL1 to FA4).  Each lasts 0.6 s and is followed by 0.3 s of silence:

  voce_pulita.wav  a sung-like tone: a low-passed sawtooth with a vibrato of
                   ±30 cents at 5.5 Hz after its first 0.12 s, and breath noise
  voce_20db.wav    the same under room noise 20 dB below the tones
  voce_10db.wav    the same under room noise 10 dB below the tones
  pianoforte.wav   the delivered piano samples of the same notes
  note.txt         one line per note: onset in ms, piano sample, pitch label

All files are mono 16-bit PCM at 16 kHz; sox runs in repeatable mode, so every
run gives the same files.

Usage: make_microphone_corpus.py PIANO_DIR OUTPUT_DIR
"""
import os
import subprocess
import sys
import tempfile

RATE = 16000
TONE_S = 0.6
GAP_S = 0.3
NAMES = ['DO', 'DO#', 'RE', 'RE#', 'MI', 'FA', 'FA#', 'SOL', 'SOL#', 'LA', 'LA#', 'SI']
PIANO_NAMES = ['do', 'do#', 're', 're#', 'mi', 'fa', 'fa#', 'sol', 'sol#', 'la', 'la#', 'si']
NATURAL_PC = [0, 2, 4, 5, 7, 9, 11]
SNRS = (20, 10)


def sox(*args):
    subprocess.run(['sox', '-R', '-V1'] + [str(a) for a in args], check=True)


def rms_db(path):
    out = subprocess.run(['sox', path, '-n', 'stats'], check=True, capture_output=True,
                         text=True).stderr
    for line in out.splitlines():
        if line.startswith('RMS lev dB'):
            return float(line.split()[3])
    raise RuntimeError('no RMS level for ' + path)


def line_samples():
    """Piano samples of the staff lines of clefs 1..7 (positions 12..20)."""
    samples = []
    for clef in range(1, 8):
        for position in (12, 14, 16, 18, 20):
            step = position + 13 - 2 * clef
            octave, letter = divmod(step, 7)
            samples.append(12 * octave + NATURAL_PC[letter] + 1)
    return samples


def label(sample):
    octave, pc = divmod(sample - 1, 12)
    return NAMES[pc] + (str(octave) if octave else '')


def hz(sample):
    return 440.0 * 2 ** ((sample + 23 - 69) / 12)


def vibrato():
    """bend's segments: flat for 0.12 s, then ±30 cents swings at 5.5 Hz."""
    half = 1 / 5.5 / 2
    parts = ['0.12,30,%.4f' % (half / 2)]
    at = 0.12 + half / 2
    sign = -1
    while at + half < TONE_S - 0.02:
        parts.append('0,%d,%.4f' % (sign * 60, half))
        at += half
        sign = -sign
    return parts


def sung(sample, path, tmp):
    tone = os.path.join(tmp, 'tone.wav')
    breath = os.path.join(tmp, 'breath.wav')
    sox('-n', '-r', RATE, '-b', 16, '-c', 1, tone, 'synth', TONE_S, 'sawtooth',
        '%.3f' % hz(sample), 'lowpass', 2500, 'bend', *vibrato(),
        'fade', 't', 0.04, TONE_S, 0.08, 'gain', '-n', -12)
    sox('-n', '-r', RATE, '-b', 16, '-c', 1, breath, 'synth', TONE_S, 'pinknoise',
        'highpass', 1200, 'fade', 't', 0.04, TONE_S, 0.08, 'gain', '-n', -42)
    sox('-m', '-v', 1, tone, '-v', 1, breath, path, 'pad', 0, GAP_S)
    return rms_db(tone)


def played(sample, piano_dir, path):
    name = '%02d%s.wav' % (sample, PIANO_NAMES[(sample - 1) % 12])
    sox(os.path.join(piano_dir, name), '-r', RATE, '-b', 16, '-c', 1, path,
        'trim', 0, TONE_S, 'fade', 't', 0, TONE_S, 0.08, 'pad', 0, GAP_S)


def main():
    piano_dir, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    samples = line_samples()
    with tempfile.TemporaryDirectory() as tmp:
        voice, piano, levels = [], [], []
        for i, s in enumerate(samples):
            voice.append(os.path.join(tmp, 'v%02d.wav' % i))
            piano.append(os.path.join(tmp, 'p%02d.wav' % i))
            levels.append(sung(s, voice[-1], tmp))
            played(s, piano_dir, piano[-1])
        clean = os.path.join(out, 'voce_pulita.wav')
        sox(*voice, clean)
        sox(*piano, os.path.join(out, 'pianoforte.wav'))
        # Room noise: a low hum of brown noise with some pink, at the tones' RMS less the SNR.
        tone_db = sum(levels) / len(levels)
        length = len(samples) * (TONE_S + GAP_S)
        noise = os.path.join(tmp, 'room.wav')
        sox('-n', '-r', RATE, '-b', 16, '-c', 1, noise, 'synth', '%.2f' % length,
            'brownnoise', 'synth', '%.2f' % length, 'pinknoise', 'mix', 'lowpass', 4000)
        noise_db = rms_db(noise)
        for snr in SNRS:
            scaled = os.path.join(tmp, 'room%d.wav' % snr)
            sox(noise, scaled, 'gain', '%.2f' % (tone_db - snr - noise_db))
            sox('-m', '-v', 1, clean, '-v', 1, scaled, os.path.join(out, 'voce_%ddb.wav' % snr))
    with open(os.path.join(out, 'note.txt'), 'w') as f:
        f.write('# onset ms, piano sample, pitch label\n')
        for i, s in enumerate(samples):
            f.write('%d %d %s\n' % (round(i * (TONE_S + GAP_S) * 1000), s, label(s)))


if __name__ == '__main__':
    main()
