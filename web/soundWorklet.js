// The game's sound on the audio thread: it plays the blocks the page sends, in order, and asks
// for one more each time it has played one through. Silence while none is there. 'flush' drops
// what it holds (the page sends fresh blocks after it).
'use strict';

class kwSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;  // into the first block
    this.port.onmessage = (event) => {
      if (event.data === 'flush') {
        this.blocks = [];
        this.offset = 0;
      } else {
        this.blocks.push(event.data);
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0;
    while (filled < out.length && this.blocks.length) {
      const block = this.blocks[0];
      const count = Math.min(out.length - filled, block.length - this.offset);
      out.set(block.subarray(this.offset, this.offset + count), filled);
      filled += count;
      this.offset += count;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
        this.port.postMessage(0);
      }
    }
    out.fill(0, filled);
    return true;
  }
}

registerProcessor('kw-sound', kwSound);
